// The video player window, scene object "VideoPlayerWindow". Stands in until the player is built: it
// keeps the item (and projection) it was opened with and holds no modals; Back passes through it to
// nothing. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "media/player/EyeState.h"
#include "ui/navigation/IBackHandler.h"
#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class VideoItemDescription;

class VideoPlayerComponent : public PlaceholderModalContainedWindow<EnvironmentType::VideoEnvironment>,
                             public IBackHandler {
public:
    void Open(std::shared_ptr<VideoItemDescription> description) {
        Opened();
        _description = std::move(description);
        _eyeState.reset();
    }
    void Open(std::shared_ptr<VideoItemDescription> description, const EyeState& eyeState) {
        Opened();
        _description = std::move(description);
        _eyeState = eyeState;
    }
    void OnBack() override {}

    const std::shared_ptr<VideoItemDescription>& description() const { return _description; }
    // The projection given with the last opening, if any.
    const std::optional<EyeState>& eyeState() const { return _eyeState; }

private:
    std::shared_ptr<VideoItemDescription> _description;
    std::optional<EyeState> _eyeState;
};

}  // namespace corvalin
