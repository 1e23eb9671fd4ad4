/*
 * Shows the reaction controls while an online item plays and sends the viewer's choice to the
 * social API. OnVideoStarted keeps the session and item and hooks up the two vote buttons;
 * OnVideoEnded undoes this, so the two calls must come in pairs. A held _item means that reacting
 * is possible: both SetReaction and SendReaction return at once without it. The up-vote button
 * only toggles the emoji panel, while the down-vote button sends directly.
 */
#include "media/player/ReactionsButtonComponent.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "media/player/IVideoPlayer.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

ReactionsButtonComponent::ReactionsButtonComponent(const SceneValues& values)
    : _upVoteButton(values.upVoteButton),
      _upVoteImage(values.upVoteImage),
      _downVoteButton(values.downVoteButton),
      _voteControl(values.voteControl),
      _emojiPanel(values.emojiPanel),
      _reactionCountText(values.reactionCountText),
      _reactionSprites(values.reactionSprites) {}

// Only scene references and sprites are copied. The session and item stay empty, so a copy has no
// video until its own OnVideoStarted, and _socialApi is injected for the copy itself.
ReactionsButtonComponent::ReactionsButtonComponent(const ReactionsButtonComponent& other)
    : InjectedBehaviour(other),
      _upVoteButton(other._upVoteButton),
      _upVoteImage(other._upVoteImage),
      _downVoteButton(other._downVoteButton),
      _voteControl(other._voteControl),
      _emojiPanel(other._emojiPanel),
      _reactionCountText(other._reactionCountText),
      _reactionSprites(other._reactionSprites) {}

void ReactionsButtonComponent::OnVideoStarted(IVideoPlayer& player) {
    CheckDependencies();
    _session = player.Session();
    _item = _session ? std::dynamic_pointer_cast<RemoteVideoItemDescription>(_session->CurrentDescription()) : nullptr;
    // An item that is not online also clears _item, hides the controls and returns before any
    // listener is added.
    if (!_item || _item->videoWatchType() != VideoWatchType::Remote) {
        _item.reset();
        if (_reactionCountText) _reactionCountText->SetText("");
        if (_voteControl && _voteControl->activeSelf()) _voteControl->SetActive(false);
        if (_emojiPanel && _emojiPanel->activeSelf()) _emojiPanel->SetActive(false);
        return;
    }
    if (_reactionCountText) _reactionCountText->SetText(std::to_string(_item->reactionCount));
    if (_voteControl) _voteControl->SetActive(true);
    // The listeners capture an engine reference and test it, because a button can outlive this
    // component.
    engine::Ref<ReactionsButtonComponent> self(this);
    if (_upVoteButton) {
        _upVoteButton->OnButtonClick.AddListener([self] {
            if (self) self->ToggleEmojiPanel();
        });
    }
    if (_downVoteButton) {
        _downVoteButton->OnButtonClick.AddListener([self] {
            if (self) self->SendReaction(DISLIKE);
        });
    }
}

void ReactionsButtonComponent::ToggleEmojiPanel() {
    if (_emojiPanel) _emojiPanel->SetActive(!_emojiPanel->activeSelf());
}

// The picture changes before the request is made and is not put back if sending fails. Without a
// sprite set the picture stays, but the reaction is still sent.
void ReactionsButtonComponent::SetReaction(const std::string& name) {
    if (!_item) return;
    if (_emojiPanel) _emojiPanel->SetActive(false);
    if (_upVoteImage && _reactionSprites) _upVoteImage->SetSprite(_reactionSprites->GetReactionSprite(name));
    SendReaction(name);
}

void ReactionsButtonComponent::SendReaction(const std::string& name) {
    if (!_item || !_socialApi) return;
    std::optional<VideoStream> stream;
    // The index is checked first so that CurrentVideoStream is not asked for a stream that is not
    // there. With no streams, 0 < 0 is false and the reaction goes out without one.
    if (_session && _session->CurrentVideoStreamIndex() < _session->VideoStreams().size()) {
        stream = _session->CurrentVideoStream();
    }
    _socialApi->RequestActionReaction(
        [](bool sent) { AppLog::i(TAG, sent ? "Reaction Sent: Ok" : "Reaction Sent: Fail"); }, RequestMethod::POST,
        _item->schemeId(), name, true, *_item, stream, PlayingInfo(),
        [](const std::string& error) { AppLog::e(TAG, "Fail on reaction send: " + engine::Clip(error)); });
}

// Removing the listeners matters for the next start, which adds them again. With two on the
// up-vote button, one click would toggle the emoji panel twice and leave it as it was.
void ReactionsButtonComponent::OnVideoEnded() {
    if (_upVoteButton) _upVoteButton->OnButtonClick.RemoveAllListeners();
    if (_downVoteButton) _downVoteButton->OnButtonClick.RemoveAllListeners();
    if (_voteControl) _voteControl->SetActive(false);
    _item.reset();
    _session.reset();
}

// After cloning, the copied references still point at the original's objects until they are
// remapped here. The sprites are shared data, not scene objects, so they stay as they are.
void ReactionsButtonComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_upVoteButton);
    map.Remap(_upVoteImage);
    map.Remap(_downVoteButton);
    map.Remap(_voteControl);
    map.Remap(_emojiPanel);
    map.Remap(_reactionCountText);
}

}  // namespace corvalin
