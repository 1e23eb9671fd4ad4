// Settings of the native adverts, set by the host before start-up (tests in their set-up):
//  - the two stored event-data values the plug-in asks for with getEventData (id 0: 11 bytes,
//    id 1: 16 bytes). They are the maker's values, so they are never compiled in and never logged:
//    Set registers them with the log's secret mask, so even an echo of one is masked.
//  - how long the advert card waits for an advert before it gives up with "No ads available".
// Any thread (copies are taken under a lock).
#pragma once

#include <cstddef>
#include <string>

namespace corvalin {

struct NativeAdSettings {
    static constexpr std::size_t EVENT_DATA_0_LENGTH = 11;
    static constexpr std::size_t EVENT_DATA_1_LENGTH = 16;

    std::string eventData0;  // bytes, read as UTF-8 text when answered
    std::string eventData1;
    float acquireLimitSeconds = 10.0f;

    static NativeAdSettings Current();
    static void Set(const NativeAdSettings& settings);
};

}  // namespace corvalin
