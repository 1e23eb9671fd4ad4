// Bus messages of the native-advert card shown before a video. No fields. NativeAdEvents is only
// their name scope.
// Any thread: a plain value, copied for each handler.
#pragma once

namespace corvalin::NativeAdEvents {

// An advert was obtained and is about to be shown.
struct Loaded {};
// The card ended after the advert was shown and the user did not go into it.
struct Shown {};
// The card ended because the user went into the advert.
struct Clicked {};

}  // namespace corvalin::NativeAdEvents
