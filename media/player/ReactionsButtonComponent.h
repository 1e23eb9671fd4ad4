// The panel's reactions, for online items: the reaction count, the up-vote button that opens the
// emoji panel (whose buttons call SetReaction) and the down-vote button that sends "dislike". A
// chosen reaction shows its picture on the up-vote button and is sent; the outcome is only logged.
// Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "media/player/IVideoPlayerButton.h"
#include "media/player/IVideoPlayerSession.h"
#include "net/social/SocialApi.h"
#include "social/reactions/ReactionSprites.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class RemoteVideoItemDescription;

class ReactionsButtonComponent : public InjectedBehaviour, public IVideoPlayerButton {
public:
    static constexpr const char* TAG = "ReactionsButtonComponent";
    static constexpr const char* DISLIKE = "dislike";

    struct SceneValues {
        VRButton* upVoteButton = nullptr;
        // The up-vote button's picture.
        engine::ui::Image* upVoteImage = nullptr;
        VRButton* downVoteButton = nullptr;
        engine::GameObject* voteControl = nullptr;
        engine::GameObject* emojiPanel = nullptr;
        engine::ui::Text* reactionCountText = nullptr;
        // The app's reaction pictures (null: the up-vote picture is left as it is).
        std::shared_ptr<const ReactionSprites> reactionSprites;
    };

    ReactionsButtonComponent() = default;
    explicit ReactionsButtonComponent(const SceneValues& values);
    ReactionsButtonComponent(const ReactionsButtonComponent& other);

    corvalin::VideoWatchType VideoWatchType() const override { return VideoWatchType::Remote; }
    void OnVideoStarted(IVideoPlayer& player) override;
    void OnVideoEnded() override;
    void OnBeforeRequestStream() override {}

    // An emoji panel button's choice.
    void SetReaction(const std::string& name);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SendReaction(const std::string& name);
    void ToggleEmojiPanel();

    Inject<SocialApi> _socialApi{this};
    engine::Ref<VRButton> _upVoteButton;
    engine::Ref<engine::ui::Image> _upVoteImage;
    engine::Ref<VRButton> _downVoteButton;
    engine::Ref<engine::GameObject> _voteControl;
    engine::Ref<engine::GameObject> _emojiPanel;
    engine::Ref<engine::ui::Text> _reactionCountText;
    std::shared_ptr<const ReactionSprites> _reactionSprites;
    std::shared_ptr<IVideoPlayerSession> _session;
    std::shared_ptr<RemoteVideoItemDescription> _item;
};

}  // namespace corvalin
