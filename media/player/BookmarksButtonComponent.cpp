/*
 * Ties the bookmark button to the video being played. A start picks out the remote item and asks
 * the server for its state; the answer shows the button and binds the click, and a click changes
 * the state first and sends the request afterwards. Since answers come later, each start and end
 * raises the _video counter, and callbacks that touch the component compare it with the value they
 * captured.
 */
#include "media/player/BookmarksButtonComponent.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "media/player/IVideoPlayer.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/widgets/Toast.h"

namespace corvalin {

std::function<void()> BookmarksButtonComponent::WhileCurrent(std::function<void(BookmarksButtonComponent&)> action) {
    engine::Ref<BookmarksButtonComponent> self(this);
    // The counter is copied when the callback is made: one made for video 4 does nothing once the
    // counter is 5.
    return [self, video = _video, action = std::move(action)] {
        if (self && self->_video == video) action(*self);
    };
}

void BookmarksButtonComponent::OnVideoStarted(IVideoPlayer& player) {
    CheckDependencies();
    ++_video;
    _session = player.Session();
    // The cast gives null for any other kind of item, so the check below covers both a missing
    // session and an unsuitable item.
    _item = _session ? std::dynamic_pointer_cast<RemoteVideoItemDescription>(_session->CurrentDescription()) : nullptr;
    if (!_item || _item->videoWatchType() != VideoWatchType::Remote) {
        _item.reset();
        ShowButton(false);
        return;
    }
    if (_configuration && _configuration->BookmarksAvailable()) Check();
}

void BookmarksButtonComponent::Check() {
    if (!_item || !_loginManager || _loginManager->Token().empty() || !_socialApi) {
        ShowButton(false);
        return;
    }
    engine::Ref<BookmarksButtonComponent> self(this);
    auto onAnswer = [self, video = _video](bool bookmarked) {
        if (!self || self->_video != video) return;
        self->ShowButton(true);
        self->SetBookmarked(bookmarked);
        if (!self->_button) return;
        // Old listeners go first, so repeated answers still leave one OnClick per click.
        self->_button->OnButtonClick.RemoveAllListeners();
        self->_button->OnButtonClick.AddListener([self] {
            if (self) self->OnClick();
        });
    };
    // A failed check is only logged; the button's visibility and picture stay as they were.
    _socialApi->RequestCheckBookmark(onAnswer, _item->schemeId(),
                                     [](const std::string& error) { AppLog::e(TAG, engine::Clip(error)); });
}

void BookmarksButtonComponent::OnClick() {
    if (!_item || !_socialApi) return;
    const bool add = !_bookmarked;
    // Changed before the server answers; the refusal handler below restores the opposite of add,
    // which is the state before this click.
    SetBookmarked(add);
    const char* message = add ? "video_added_bookmark_message" : "video_removed_bookmark_message";
    auto succeeded = [message](bool) {
        Toast::ShowText(LocalisationProvider::GetResourceString(message), TOAST_SECONDS);
    };
    // A refused change is undone, so the picture shows what the server holds.
    auto refused = WhileCurrent([add](BookmarksButtonComponent& self) { self.SetBookmarked(!add); });
    auto failure = [refused](const std::string& error) {
        AppLog::e(TAG, engine::Clip(error));
        refused();
    };
    if (add) {
        std::optional<VideoStream> stream;
        // The index is checked against the list before the stream is read; otherwise the request
        // goes out with an empty optional.
        if (_session && _session->CurrentVideoStreamIndex() < _session->VideoStreams().size()) {
            stream = _session->CurrentVideoStream();
        }
        _socialApi->RequestAddBookmark(succeeded, _item->schemeId(), *_item, stream, PlayingInfo(), failure);
    } else {
        _socialApi->RequestRemoveBookmark(succeeded, _item->schemeId(), failure);
    }
}

void BookmarksButtonComponent::SetBookmarked(bool bookmarked) {
    _bookmarked = bookmarked;
    if (_image) _image->SetSprite(bookmarked ? _sprites.Hover : _sprites.Normal);
}

void BookmarksButtonComponent::ShowButton(bool shown) {
    if (_button && _button->gameObject()->activeSelf() != shown) _button->gameObject()->SetActive(shown);
}

void BookmarksButtonComponent::OnVideoEnded() {
    // Raised first, so a check or refusal still pending for this video can no longer show the
    // button or change the picture after the reset below.
    ++_video;
    if (_image) _image->SetSprite(_sprites.Normal);
    _bookmarked = false;
    ShowButton(false);
    if (_button) _button->OnButtonClick.RemoveAllListeners();
    _session.reset();
    _item.reset();
}

}  // namespace corvalin
