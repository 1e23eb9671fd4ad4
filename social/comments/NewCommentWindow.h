// The player's modal window for writing a comment on the video being played. Open keeps the target
// (video, stream, playback snapshot, after-add action) and, as the window becomes enabled, asks
// the text input panel for the text and an optional reaction; a user without a provider login
// gets the toast instead and no panel. The panel's answer closes the window; a submitted text is
// posted as a comment on the target the window was opened for, and the after-add action runs once
// the server has taken it (a failure is only logged). Scene component, main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "media/player/VideoStream.h"
#include "net/login/ILoginManager.h"
#include "net/social/PlayingInfo.h"
#include "net/social/SocialApi.h"
#include "ui/navigation/IModalViewWindow.h"
#include "ui/text/TextInput.h"
#include "ui/widgets/ModalView.h"

namespace corvalin {

class RemoteVideoItemDescription;

class NewCommentWindow : public InjectedBehaviour, public IModalViewWindow {
public:
    static constexpr const char* TAG = "NewCommentWindow";
    static constexpr const char* NOT_AUTHORIZED_TEXT = "You should be authorized to leave comment";
    static constexpr float NOT_AUTHORIZED_SECONDS = 1.5f;

    struct CommentParam {
        std::shared_ptr<RemoteVideoItemDescription> VideoItemDescription;
        std::optional<corvalin::VideoStream> VideoStream;
        corvalin::PlayingInfo PlayingInfo;
        std::function<void()> OnCommentAdd;

        bool IsAvailable() const { return VideoItemDescription && VideoStream.has_value(); }
        void Reset() {
            VideoItemDescription.reset();
            VideoStream.reset();
        }
    };

    NewCommentWindow() = default;
    NewCommentWindow(const NewCommentWindow& other) : InjectedBehaviour(other), IModalViewWindow(other) {}

    // The window under `parent`, inactive, with its modal fade.
    static NewCommentWindow* Build(engine::Transform* parent);

    void Open(std::shared_ptr<RemoteVideoItemDescription> videoItemDescription, const VideoStream& videoStream,
              const PlayingInfo& playingInfo, std::function<void()> onCommentAdd);
    // Closes an open text input panel too, and forgets the target.
    void Close() override;
    engine::GameObject* SceneObject() override { return gameObject(); }

    const CommentParam& commentParam() const { return _commentParam; }

    void Awake() override;
    void OnEnable() override;

private:
    void OpenTextInputForAddComment();
    void AskForText();
    void Post(const CommentParam& target, const TextInputResult& result);

    Inject<ILoginManager> _networkingManager{this};
    Inject<SocialApi> _socialApi{this};
    Inject<TextInput> _textInput{this};
    engine::Ref<ModalView> _modalView;
    CommentParam _commentParam;
};

}  // namespace corvalin
