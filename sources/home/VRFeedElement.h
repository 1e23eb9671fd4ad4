// One row of the friends' feed: the video's picture, title and comment count, a play button that
// raises the row's own click event and a comments button without an action. The panel that binds
// the row wires OnButtonClick. Previews load only from http(s) addresses, as the video tile's do.
// Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Object.h"
#include "engine/ui/PersistentEvent.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRButtonImageSwitch.h"

namespace corvalin {

class FeedItem;
class RemoteVideoItemDescription;

class VRFeedElement : public InjectedBehaviour {
public:
    struct SceneValues {
        engine::ui::RawImage* pictureImage = nullptr;
        VRButton* playButton = nullptr;
        VRButtonImageSwitch* commentsButton = nullptr;
        engine::ui::Text* titleText = nullptr;
        engine::ui::Text* durationText = nullptr;
        engine::ui::Text* comentsCountText = nullptr;
    };

    VRFeedElement() = default;
    explicit VRFeedElement(const SceneValues& values);
    VRFeedElement(const VRFeedElement& other);

    // Shows the item and keeps it as a video item. An item whose id is no scheme id keeps no video.
    void Init(const FeedItem& feedItem);
    // Raises OnButtonClick.
    void OnClick();
    // Nothing to release.
    void Unbind() {}

    engine::ui::ButtonClickedEvent OnButtonClick;

    const std::shared_ptr<RemoteVideoItemDescription>& videoItemDescription() const { return _videoItemDescription; }
    const std::string& icon() const { return _icon; }
    VRButton* playButton() const { return _playButton.get(); }
    VRButtonImageSwitch* commentsButton() const { return _commentsButton.get(); }
    engine::ui::Text* titleText() const { return _titleText.get(); }
    engine::ui::Text* comentsCountText() const { return _comentsCountText.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    Inject<Navigation> _navigation{this};
    engine::Ref<engine::ui::RawImage> _pictureImage;
    engine::Ref<VRButton> _playButton;
    engine::Ref<VRButtonImageSwitch> _commentsButton;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _durationText;
    engine::Ref<engine::ui::Text> _comentsCountText;
    std::shared_ptr<RemoteVideoItemDescription> _videoItemDescription;
    std::string _icon;
    engine::RoutineHandle _loading;
};

}  // namespace corvalin
