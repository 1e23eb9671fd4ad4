/*
 * Fills one feed row from a FeedItem and passes play clicks on to whoever listens to
 * OnButtonClick. Init may run again on the same row for another item, so it replaces the
 * listeners, the kept video item and the running picture load of the previous one.
 */
#include "sources/home/VRFeedElement.h"

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/Exceptions.h"
#include "net/records/FeedItem.h"
#include "sources/home/VideoElementButton.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

VRFeedElement::VRFeedElement(const SceneValues& values)
    : _pictureImage(values.pictureImage),
      _playButton(values.playButton),
      _commentsButton(values.commentsButton),
      _titleText(values.titleText),
      _durationText(values.durationText),
      _comentsCountText(values.comentsCountText) {}

// Copies only the scene references. The video item, icon, loading handle and click listeners start
// empty, so a copied row needs its own Init.
VRFeedElement::VRFeedElement(const VRFeedElement& other)
    : InjectedBehaviour(other),
      _pictureImage(other._pictureImage),
      _playButton(other._playButton),
      _commentsButton(other._commentsButton),
      _titleText(other._titleText),
      _durationText(other._durationText),
      _comentsCountText(other._comentsCountText) {}

// After copying, the references still point at the source row's parts; this step redirects them to
// the clone's.
void VRFeedElement::RemapReferences(const engine::CloneMap& map) {
    InjectedBehaviour::RemapReferences(map);
    map.Remap(_pictureImage);
    map.Remap(_playButton);
    map.Remap(_commentsButton);
    map.Remap(_titleText);
    map.Remap(_durationText);
    map.Remap(_comentsCountText);
}

void VRFeedElement::Init(const FeedItem& feedItem) {
    if (_titleText) _titleText->SetText(feedItem.title.value_or(""));
    if (_comentsCountText) {
        _comentsCountText->SetText(
            LocalisationProvider::GetFormatted("feed_element_comments_count", {std::to_string(feedItem.commentCount)}));
    }
    // A failed conversion is logged and leaves the video item null, while the row still shows its
    // title and count. Users of videoItemDescription must expect null.
    try {
        _videoItemDescription = feedItem.ToVideoItemDescription();
    } catch (const std::exception& error) {
        _videoItemDescription.reset();
        AppLog::e("VRFeedElement", "a feed item without a video id: " + engine::Clip(error.what()));
    }
    engine::Ref<VRFeedElement> self(this);
    if (_playButton) {
        // Without the removal, a row bound twice would raise OnButtonClick twice for one click.
        _playButton->OnButtonClick.RemoveAllListeners();
        _playButton->OnButtonClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
    if (_commentsButton) {
        _commentsButton->OnButtonClick.RemoveAllListeners();
        _commentsButton->OnButtonClick.AddListener([] {});
    }
    _icon = feedItem.icon.value_or("");
    // Stops the earlier item's load, which could otherwise finish late and put its picture on this
    // item.
    if (_loading && !_loading.isDone()) AsyncManager::CancelRoutine(_loading);
    _loading = {};
    // Addresses from the server are never read as local files.
    if (_pictureImage && VideoElementButton::IsRemoteAddress(_icon)) {
        _loading = TextureExtensions::GoodOldLoadTexture(_pictureImage.get(), _icon);
    }
}

void VRFeedElement::OnClick() { OnButtonClick.Invoke(); }

}  // namespace corvalin
