// The panel's comments switch, for online items: shows the comment count and switches the comment
// strip along the timeline on or off. The switch is the stored setting STATE_KEY (1 on, otherwise
// off), so it carries over from video to video and across launches. Scene component, main thread
// only; the strip lives with the player window.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "media/player/IAppCommentsPanel.h"
#include "media/player/IVideoPlayerButton.h"
#include "ui/input/FocusableButtonSprites.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class CommentsButtonComponent : public engine::Component, public IVideoPlayerButton {
public:
    static constexpr const char* STATE_KEY = "CommentsButtonState";

    struct SceneValues {
        VRButton* commentsButton = nullptr;
        engine::ui::Image* image = nullptr;
        FocusableButtonSprites sprites;
        engine::ui::Text* countText = nullptr;
        engine::GameObject* commentsControl = nullptr;
        // The strip; it outlives this component (null: none in the scene).
        IAppCommentsPanel* commentsPanel = nullptr;
    };

    CommentsButtonComponent() = default;
    explicit CommentsButtonComponent(const SceneValues& values);
    CommentsButtonComponent(const CommentsButtonComponent& other);

    corvalin::VideoWatchType VideoWatchType() const override { return VideoWatchType::Remote; }
    void OnVideoStarted(IVideoPlayer& player) override;
    void OnVideoEnded() override;
    void OnBeforeRequestStream() override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Switch();
    void ApplyState(bool on);

    engine::Ref<VRButton> _commentsButton;
    engine::Ref<engine::ui::Image> _image;
    FocusableButtonSprites _sprites;
    engine::Ref<engine::ui::Text> _countText;
    engine::Ref<engine::GameObject> _commentsControl;
    IAppCommentsPanel* _commentsPanel = nullptr;
    IVideoPlayer* _player = nullptr;
};

}  // namespace corvalin
