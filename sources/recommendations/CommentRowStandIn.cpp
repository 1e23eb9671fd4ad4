/*
 * Shows one comment in a row's texts and avatar image, and can be bound again with another
 * comment, as happens when a pool hands the row out anew.
 */
#include "sources/recommendations/CommentRowStandIn.h"

#include "core/async/AsyncManager.h"
#include "core/util/NumericExtension.h"
#include "core/util/TextureExtensions.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {

CommentRowStandIn::CommentRowStandIn(const SceneValues& values)
    : _avatar(values.avatar),
      _userNameText(values.userNameText),
      _dateText(values.dateText),
      _messageText(values.messageText) {}

// Copies just the widget references. The comment, address and load handle stay behind, so a clone
// starts unbound and cannot cancel the original's load.
CommentRowStandIn::CommentRowStandIn(const CommentRowStandIn& other)
    : engine::Component(other),
      _avatar(other._avatar),
      _userNameText(other._userNameText),
      _dateText(other._dateText),
      _messageText(other._messageText) {}

void CommentRowStandIn::Init(const std::shared_ptr<CommentModel>& comment, const std::string& avatarUrl) {
    _comment = comment;
    _avatarUrl = avatarUrl;
    if (_userNameText) _userNameText->SetText(comment && comment->profileItem ? comment->profileItem->userName : "");
    if (_messageText) _messageText->SetText(comment ? comment->message : "");
    if (_dateText) _dateText->SetText(comment ? NumericExtension::ToTimeSpanAgo(comment->created) : "");
    // A load still running for the previous comment would otherwise put its avatar on this one.
    if (_loading && !_loading.isDone()) AsyncManager::CancelRoutine(_loading);
    if (_avatar) {
        // The placeholder goes in first, so a row without an address does not keep the last
        // author's picture.
        _avatar->SetTexture(LoadingImages::AvatarSprite());
        if (!avatarUrl.empty()) _loading = TextureExtensions::GoodOldLoadTexture(_avatar.get(), avatarUrl);
    }
}

void CommentRowStandIn::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_avatar);
    map.Remap(_userNameText);
    map.Remap(_dateText);
    map.Remap(_messageText);
}

}  // namespace corvalin
