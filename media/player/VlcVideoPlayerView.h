// The local-file presenter's view (the local-file component). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/Promise.h"

namespace corvalin {

class LocalVideoItemDescription;

class VlcVideoPlayerView {
public:
    virtual ~VlcVideoPlayerView() = default;
    // Resolves with the same item once the type detector's verdict is applied to it.
    virtual engine::Promise<std::shared_ptr<LocalVideoItemDescription>> Recognize(
        std::shared_ptr<LocalVideoItemDescription> description) = 0;
    virtual void PlayCurrentFile(const std::string& itemUrl, bool isHls) = 0;
    virtual void ResumeVideo() = 0;
    virtual void PauseVideo() = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsPlaying() = 0;
    virtual void SetPosition(std::int64_t value) = 0;
    virtual std::int64_t GetPosition() = 0;
    virtual std::int64_t GetDuration() = 0;
};

}  // namespace corvalin
