/*
 * Drives the video tile through optional scene references: the display methods test the widget
 * they touch, so a tile built without some of them still works. Clicks, overlay, check mark and
 * texts take effect at once, while the preview arrives later and is tracked by one load handle,
 * which each new load stops and replaces.
 */
#include "rooms/ui/SharedVideoButton.h"

#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/GameObject.h"
#include "sources/home/VideoElementButton.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {

SharedVideoButton::SharedVideoButton(const SceneValues& values)
    : _enqueue(values.enqueue),
      _play(values.play),
      _overlay(values.overlay),
      _previewImage(values.previewImage),
      _titleText(values.titleText),
      _durationText(values.durationText),
      _checkImage(values.checkImage) {}

// The load handle is not copied: a copy holding it could cancel the original's download from its
// own LoadPreview.
SharedVideoButton::SharedVideoButton(const SharedVideoButton& other)
    : VRButton(other),
      _enqueue(other._enqueue),
      _play(other._play),
      _overlay(other._overlay),
      _previewImage(other._previewImage),
      _titleText(other._titleText),
      _durationText(other._durationText),
      _checkImage(other._checkImage) {}

// After a copy the references still point at the original's widgets, and the map turns them to the
// clone's. A new reference field needs a line both here and in the copy constructor.
void SharedVideoButton::RemapReferences(const engine::CloneMap& map) {
    VRButton::RemapReferences(map);
    map.Remap(_enqueue);
    map.Remap(_play);
    map.Remap(_overlay);
    map.Remap(_previewImage);
    map.Remap(_titleText);
    map.Remap(_durationText);
    map.Remap(_checkImage);
}

// Clearing first keeps old actions from piling up on a reused tile; an empty function leaves its
// button without an action.
void SharedVideoButton::SetInnerButtonsClick(std::function<void()> play, std::function<void()> enqueue) {
    if (_play) {
        _play->OnButtonClick.RemoveAllListeners();
        if (play) _play->OnButtonClick.AddListener(std::move(play));
    }
    if (_enqueue) {
        _enqueue->OnButtonClick.RemoveAllListeners();
        if (enqueue) _enqueue->OnButtonClick.AddListener(std::move(enqueue));
    }
}

void SharedVideoButton::ShowOverlay() {
    if (!_overlay) return;
    _overlay->gameObject()->SetActive(true);
    _overlay->SetAlpha(1);
}

void SharedVideoButton::HideOverlay() {
    if (!_overlay) return;
    _overlay->gameObject()->SetActive(false);
    _overlay->SetAlpha(0);
}

void SharedVideoButton::SetCheck(bool check) {
    if (_checkImage) _checkImage->gameObject()->SetActive(check);
}

void SharedVideoButton::SetInfo(const std::string& title, const std::string& duration) {
    if (_titleText) _titleText->SetText(title);
    if (_durationText) _durationText->SetText(duration);
}

void SharedVideoButton::LoadPreview(const std::string& url) {
    // An earlier download still running would otherwise land on top of this one.
    StopLoading();
    if (!_previewImage) return;
    // Set before the address is tested, so a reused tile drops the previous video's picture even
    // when nothing is downloaded.
    _previewImage->SetTexture(LoadingImages::AvatarSprite());
    // Preview addresses come from servers: only a web address is downloaded. A failed download
    // leaves the widget as it is, so the placeholder stays.
    if (VideoElementButton::IsRemoteAddress(url)) {
        _loading = TextureExtensions::GoodOldLoadTexture(_previewImage.get(), url);
    }
}

void SharedVideoButton::StopLoading() {
    // Only a running routine is cancelled; the handle is dropped either way, so a second call does
    // nothing.
    if (_loading && !_loading.isDone()) AsyncManager::CancelRoutine(_loading);
    _loading = {};
}

}  // namespace corvalin
