// The projection of a video's picture: on a sphere or a flat screen, which sphere, and the stereo
// layout. Any thread: a plain value.
#pragma once

#include "media/player/SphericalType.h"
#include "media/player/StereoVideoType.h"

namespace corvalin {

struct EyeState {
    EyeState() = default;
    EyeState(bool isPanoramic, corvalin::SphericalType sphericalType, corvalin::StereoVideoType stereoVideoType)
        : IsPanoramic(isPanoramic), SphericalType(sphericalType), StereoVideoType(stereoVideoType) {}

    bool IsPanoramic = false;
    // Only meaningful when panoramic.
    corvalin::SphericalType SphericalType = corvalin::SphericalType::ST360;
    corvalin::StereoVideoType StereoVideoType = corvalin::StereoVideoType::Mono;

    friend bool operator==(const EyeState&, const EyeState&) = default;
};

}  // namespace corvalin
