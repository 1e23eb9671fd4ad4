/*
 * Runs one comment from opening to posting as a chain of callbacks. Open stores the target and
 * activates the window, OnEnable picks the target up and, once the dependencies are injected,
 * AskForText shows the input panel. Its answer copies the target, closes the window and hands the
 * copy to Post. Callbacks that touch the window hold a Ref and test it first, since the window can
 * be destroyed while they wait.
 */
#include "social/comments/NewCommentWindow.h"

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/events/CloseTextInputEvent.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/widgets/Toast.h"

namespace corvalin {

NewCommentWindow* NewCommentWindow::Build(engine::Transform* parent) {
    engine::GameObject* window = engine::GameObject::Create<engine::RectTransform>("NewCommentWindow", parent);
    window->SetActive(false);
    window->transform()->SetLocalPosition({0, 0, -0.2f});
    window->AddComponent<ModalView>(window, std::vector<engine::Ref<CanvasGroupDisabler>>{});
    return window->AddComponent<NewCommentWindow>();
}

void NewCommentWindow::Awake() {
    _modalView = GetComponent<ModalView>();
    if (_modalView) _modalView->SetFadeParams(FadeCanvasParams{0.2f, 0.2f, 1.0f});
}

void NewCommentWindow::Open(std::shared_ptr<RemoteVideoItemDescription> videoItemDescription,
                            const VideoStream& videoStream, const PlayingInfo& playingInfo,
                            std::function<void()> onCommentAdd) {
    // Has to come before SetActive: enabling the window leads to OnEnable, which asks for nothing
    // when no target is available.
    _commentParam = {std::move(videoItemDescription), videoStream, playingInfo, std::move(onCommentAdd)};
    gameObject()->SetActive(true);
    engine::Ref<engine::GameObject> object(gameObject());
    if (_modalView) {
        _modalView->ShowModal([object] {
            if (object) object->SetActive(false);
        });
    }
}

void NewCommentWindow::Close() {
    EventPipe::Post(CloseTextInputEvent{});
    if (_modalView) {
        _modalView->CloseModal();
    } else {
        gameObject()->SetActive(false);
    }
    // Clears the video and the stream, so IsAvailable turns false and enabling the window again
    // without Open shows no panel.
    _commentParam.Reset();
}

void NewCommentWindow::OnEnable() {
    InjectedBehaviour::OnEnable();
    OpenTextInputForAddComment();
}

void NewCommentWindow::OpenTextInputForAddComment() {
    if (!_commentParam.IsAvailable()) return;
    if (DependenciesIsInjected()) return AskForText();
    engine::Ref<NewCommentWindow> self(this);
    // The wait also ends when the window is destroyed, otherwise it would never finish; the
    // continuation therefore tests the Ref again.
    AsyncManager::WaitUntil([self] { return !self || self->DependenciesIsInjected(); }).Then([self] {
        if (self) self->AskForText();
    });
}

void NewCommentWindow::AskForText() {
    if (!_networkingManager || _networkingManager->AuthorizationType() != AuthorizationType::WithProvider) {
        Toast::ShowText(NOT_AUTHORIZED_TEXT, NOT_AUTHORIZED_SECONDS);
        return;
    }
    if (!_textInput) return;
    engine::Ref<NewCommentWindow> self(this);
    _textInput->ShowTextInputPanel("", true).Then([self](const TextInputResult& result) {
        if (!self) return;
        // The target the window was opened for, before Close forgets it.
        const CommentParam target = self->_commentParam;
        self->Close();
        // The window closes for a cancelled answer too; only the posting is skipped.
        if (result.Canceled) return;
        self->Post(target, result);
    });
}

// Works on the copied target, because Close has already reset the member.
void NewCommentWindow::Post(const CommentParam& target, const TextInputResult& result) {
    if (!_socialApi || !target.VideoItemDescription) return;
    // The action is captured by value and the window is not captured at all, so it still runs if
    // the window is gone when the server answers.
    std::function<void()> onCommentAdd = target.OnCommentAdd;
    // An absent text or reaction is sent as an empty string. The success callback ignores its bool
    // argument.
    _socialApi->RequestComposeComment(
        [onCommentAdd](bool) {
            if (onCommentAdd) onCommentAdd();
        },
        target.VideoItemDescription->schemeId(), result.Text.value_or(""), result.Reaction.value_or(""),
        *target.VideoItemDescription, target.VideoStream, target.PlayingInfo,
        [](const std::string& error) { AppLog::e(TAG, engine::Clip(error)); });
}

}  // namespace corvalin
