// The Java type detector's verdict (RecognizerResult) on a local video item. Numbers outside the
// verdict's lists read as the flat defaults: Mono, ST360. Main thread (the item is app state).
#pragma once

#include "media/player/SphericalType.h"
#include "media/player/StereoVideoType.h"
#include "proto/AndroidMessagesFwd.h"

namespace corvalin {

class LocalVideoItemDescription;

class RecognizerResultExtensions {
public:
    static StereoVideoType ToStereoVideoType(const RecognizerResult& result);
    static SphericalType ToSphericalType(const RecognizerResult& result);
    // Overwrites the item's panoramic flag, stereo mode and sphere, in this order, also with an
    // all-default verdict.
    static void AddRecognizerResult(LocalVideoItemDescription& description, const RecognizerResult& result);
};

}  // namespace corvalin
