// Usage events to the maker's API: catalogue pages shown, requests made to the video services,
// videos played. Each operation returns at once and reports nothing; while Active is false it does
// nothing at all. Threads: TrackYoutube may be called on any thread (the video sources' synchronous
// requests run on worker tasks); Active is written once on the main thread at start-up and may be
// read anywhere; the other operations are main thread only.
#pragma once

#include <string>

#include "core/util/Table.h"

namespace corvalin {

class ITracking {
public:
    virtual ~ITracking() = default;

    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    // Adds "type" = "zolt" to the caller's table (it keeps the entry) and sends the table as the
    // event. A table that already holds "type" throws engine::ArgumentException and sends nothing.
    virtual void TrackZolt(Table& table) = 0;
    virtual void TrackYoutube(const std::string& request) = 0;
    virtual void TrackVideo(const std::string& schemeId) = 0;
};

}  // namespace corvalin
