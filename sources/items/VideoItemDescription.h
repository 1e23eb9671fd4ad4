// The video item every screen, source and the player pass around: title, length and projection.
// Abstract: online items (RemoteVideoItemDescription) and local files derive from it. Items are
// shared objects held through std::shared_ptr (a change through one holder is seen by all), so
// they are not copyable; the converting constructors take the common fields explicitly.
// Main thread (shared app state).
#pragma once

#include <cstdint>
#include <string>

#include "media/player/EyeState.h"
#include "media/player/VideoWatchType.h"

namespace corvalin {

class VideoItemDescription {
public:
    virtual ~VideoItemDescription() = default;
    VideoItemDescription(const VideoItemDescription&) = delete;
    VideoItemDescription& operator=(const VideoItemDescription&) = delete;

    // Same run-time class and the same identity as that class defines it (see the derived kinds).
    virtual bool Equals(const VideoItemDescription* other) const = 0;
    virtual VideoWatchType videoWatchType() const = 0;

    // The projection the player uses: made from isPanoramic, sphericalType and stereoMode.
    corvalin::EyeState EyeState() const { return {isPanoramic, sphericalType, stereoMode}; }

    std::string title;
    std::int64_t duration = 0;  // milliseconds; 0 when the source gave none
    StereoVideoType stereoMode = StereoVideoType::Mono;
    bool isPanoramic = false;
    SphericalType sphericalType = SphericalType::ST360;  // meaningful only when panoramic
    bool IsPromoVideo = false;                           // the companion-app promo clip of the home menu

protected:
    VideoItemDescription() = default;
    // The common part of another item: title, duration, stereo mode and the panoramic flag only;
    // the sphere and the promo flag keep their defaults.
    struct CommonFields {};
    VideoItemDescription(CommonFields, const VideoItemDescription& other)
        : title(other.title), duration(other.duration), stereoMode(other.stereoMode), isPanoramic(other.isPanoramic) {}
};

}  // namespace corvalin
