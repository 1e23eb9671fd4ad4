/*
 * Ties the comments control to the life of a video. A stream request resets the count and hides
 * the strip, a start either hides everything or fills the count, applies the stored setting and
 * hooks the click, and an end unhooks it again. Both the start and the click go through
 * ApplyState, which needs _player to show the strip; a start with an online item sets that pointer
 * and the end clears it.
 */
#include "media/player/CommentsButtonComponent.h"

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/store/StoredSettings.h"
#include "media/player/IVideoPlayer.h"
#include "media/player/IVideoPlayerSession.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

CommentsButtonComponent::CommentsButtonComponent(const SceneValues& values)
    : _commentsButton(values.commentsButton),
      _image(values.image),
      _sprites(values.sprites),
      _countText(values.countText),
      _commentsControl(values.commentsControl),
      _commentsPanel(values.commentsPanel) {}

// _player is left out, so a copy has no video until its own OnVideoStarted.
CommentsButtonComponent::CommentsButtonComponent(const CommentsButtonComponent& other)
    : Component(other),
      _commentsButton(other._commentsButton),
      _image(other._image),
      _sprites(other._sprites),
      _countText(other._countText),
      _commentsControl(other._commentsControl),
      _commentsPanel(other._commentsPanel) {}

void CommentsButtonComponent::OnBeforeRequestStream() {
    if (_countText) _countText->SetText("0");
    if (_commentsPanel) _commentsPanel->Hide();
}

void CommentsButtonComponent::OnVideoStarted(IVideoPlayer& player) {
    std::shared_ptr<IVideoPlayerSession> session = player.Session();
    // A missing session and a description of another type both give a null item, so both take the
    // branch below.
    auto item = session ? std::dynamic_pointer_cast<RemoteVideoItemDescription>(session->CurrentDescription()) : nullptr;
    if (!item || item->videoWatchType() != VideoWatchType::Remote) {
        if (_commentsControl && _commentsControl->activeSelf()) _commentsControl->SetActive(false);
        if (_commentsPanel) _commentsPanel->Hide();
        if (_countText) _countText->SetText("");
        return;
    }
    // Must come before ApplyState, which hides the strip while there is no player.
    _player = &player;
    if (_commentsControl) _commentsControl->SetActive(true);
    if (_countText) _countText->SetText(std::to_string(item->commentCount));
    ApplyState(engine::StoredSettings::GetInt(STATE_KEY, 0) == 1);
    if (_commentsButton) {
        // The listener holds a Ref, so a click after the component is gone does nothing.
        engine::Ref<CommentsButtonComponent> self(this);
        _commentsButton->OnButtonClick.AddListener([self] {
            if (self) self->Switch();
        });
    }
    if (_commentsPanel) _commentsPanel->ShowLoadComments();
}

void CommentsButtonComponent::Switch() {
    // Flips the stored value, not a member: 0 becomes 1, 1 becomes 0, and a stray 2 counts as off
    // and becomes 1.
    const bool on = engine::StoredSettings::GetInt(STATE_KEY, 0) != 1;
    engine::StoredSettings::SetInt(STATE_KEY, on ? 1 : 0);
    ApplyState(on);
}

void CommentsButtonComponent::ApplyState(bool on) {
    if (_image) _image->SetSprite(on ? _sprites.Hover : _sprites.Normal);
    if (!_commentsPanel) return;
    if (on && _player) {
        _commentsPanel->Show(*_player);
    } else {
        _commentsPanel->Hide();
    }
}

void CommentsButtonComponent::OnVideoEnded() {
    // Clears every listener on the button. The next start adds one again, and with two of them a
    // single click would switch twice and change nothing.
    if (_commentsButton) _commentsButton->OnButtonClick.RemoveAllListeners();
    if (_commentsControl) _commentsControl->SetActive(false);
    _player = nullptr;
}

void CommentsButtonComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_commentsButton);
    map.Remap(_image);
    map.Remap(_countText);
    map.Remap(_commentsControl);
}

}  // namespace corvalin
