/*
 * Binds one social event to the widgets of a feed row and undoes the avatar part when the row is
 * given back. Init stores the event, refreshes each widget from it and compares with cached values
 * to skip labels that already show the right text. Init and Unbind both go through StopAvatar, so
 * a row has at most one avatar load pending. OnAvatarClick later reads the event that Init stored.
 */
#include "social/feed/SocialEventButton.h"

#include <algorithm>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/NumericExtension.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/GameObject.h"
#include "net/records/RecordReader.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {
namespace {

std::string WithoutQuotes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

// Sets the label only when the value differs from the one shown.
void UpdateShown(std::string& shown, bool& has, const std::string& value, const engine::Ref<engine::ui::Text>& label) {
    // The flag tells "never set" from "set to empty": on a fresh row an empty value still
    // overwrites the text the label came with, though `shown` is empty too.
    if (has && shown == value) return;
    shown = value;
    has = true;
    if (label) label->SetText(value);
}

}  // namespace

SocialEventButton::SocialEventButton(SceneValues values)
    : _creatorNameText(values.creatorNameText),
      _timeCreatedText(values.timeCreatedText),
      _statusText(values.statusText),
      _avatarRawImage(values.avatarRawImage),
      _reactionImage(values.reactionImage),
      _reactionSprites(std::move(values.reactionSprites)),
      _goToButton(values.goToButton),
      _avatarButton(values.avatarButton),
      _textPagesChecker(values.textPagesChecker) {}

// The event, the cached texts with their flags and the load handle are left at their defaults, so
// a copy writes every label at its first Init and never cancels the source's avatar load.
SocialEventButton::SocialEventButton(const SocialEventButton& other)
    : InjectedBehaviour(other),
      _creatorNameText(other._creatorNameText),
      _timeCreatedText(other._timeCreatedText),
      _statusText(other._statusText),
      _avatarRawImage(other._avatarRawImage),
      _reactionImage(other._reactionImage),
      _reactionSprites(other._reactionSprites),
      _goToButton(other._goToButton),
      _avatarButton(other._avatarButton),
      _textPagesChecker(other._textPagesChecker) {}

// Until this has run, a copy's references still name the source's widgets. The sprite set is
// shared between copies and needs no remapping.
void SocialEventButton::RemapReferences(const engine::CloneMap& map) {
    InjectedBehaviour::RemapReferences(map);
    map.Remap(_creatorNameText);
    map.Remap(_timeCreatedText);
    map.Remap(_statusText);
    map.Remap(_avatarRawImage);
    map.Remap(_reactionImage);
    map.Remap(_goToButton);
    map.Remap(_avatarButton);
    _textPagesChecker.RemapReferences(map);
}

std::string SocialEventButton::ReactionName(const SocialEventItem& socialEvent) {
    if (socialEvent.IsFollowEvent()) return "follow";
    const Table* payload = socialEvent.Payload.get();
    std::string name = WithoutQuotes(RecordReader::TableText(payload, "emoji").value_or(""));
    // Tested after the quotes are gone, so an emoji made of nothing but quotes also falls back to
    // the type.
    if (name.empty() && socialEvent.Type == SocialEventType::Reaction) {
        name = WithoutQuotes(RecordReader::TableText(payload, "type").value_or(""));
    }
    return name;
}

// The getters may throw, which Init catches. A type without a case gives an empty status, and that
// blanks the label.
std::string SocialEventButton::StatusOf(SocialEventItem& socialEvent) {
    switch (socialEvent.Type) {
        case SocialEventType::Follow: return socialEvent.GetFollowStatus();
        case SocialEventType::Reaction: return socialEvent.GetReactionStatus();
        case SocialEventType::Comment: return socialEvent.GetCommentStatus();
        case SocialEventType::Achievement: return socialEvent.GetAchievementStatus();
        case SocialEventType::Friendship: return socialEvent.GetFriendshipStatus();
        default: return "";
    }
}

void SocialEventButton::Init(std::shared_ptr<SocialEventItem> socialEvent, const std::string& avatarUrl) {
    _socialEvent = std::move(socialEvent);
    // A null event leaves the widgets as they were, but the avatar click then does nothing.
    if (!_socialEvent) return;
    // With an unchanged address the texture, or the load still running for it, is kept.
    if (avatarUrl != _avatarImageUrl) {
        _avatarImageUrl = avatarUrl;
        // The old load must end before the placeholder goes in, or its late texture could cover
        // the new creator's avatar.
        StopAvatar();
        if (_avatarRawImage) {
            _avatarRawImage->SetTexture(LoadingImages::AvatarSprite());
            _avatarLoading = TextureExtensions::GoodOldLoadTexture(_avatarRawImage.get(), _avatarImageUrl);
        }
        AppLog::d(TAG, "avatar " + engine::Clip(_avatarImageUrl));
    }
    UpdateShown(_creator, _hasCreator, _socialEvent->CreatorUserName.value_or(""), _creatorNameText);
    const bool goTo = _socialEvent->IsMediaEvent() && _socialEvent->ResourceType == SocialResourceType::Video;
    if (_goToButton && _goToButton->gameObject()->activeSelf() != goTo) _goToButton->gameObject()->SetActive(goTo);
    UpdateShown(_created, _hasCreated, NumericExtension::ToTimeSpanAgo(_socialEvent->Created), _timeCreatedText);
    if (_reactionImage) {
        // Enabled first because an earlier event without a sprite may have left the image
        // disabled.
        _reactionImage->SetEnabled(true);
        std::shared_ptr<engine::Sprite> sprite;
        if (_reactionSprites) sprite = _reactionSprites->GetReactionSprite(ReactionName(*_socialEvent));
        if (sprite) {
            _reactionImage->SetSprite(sprite);
        } else {
            _reactionImage->SetEnabled(false);
        }
    }
    // Stays empty when StatusOf throws, so the previous event's status is cleared, not left
    // standing.
    std::string status;
    try {
        status = StatusOf(*_socialEvent);
    } catch (const std::exception& error) {
        // A comment or reaction without a resource id has no title to show.
        AppLog::w(TAG, "no status: " + engine::Clip(error.what()));
    }
    UpdateShown(_status, _hasStatus, status, _statusText);
    // Comes last because the pages depend on the status text just set.
    _textPagesChecker.ApplyPagesIfNeeded();
}

// The label caches stay, since the labels keep their texts and the next Init compares against
// them.
void SocialEventButton::Unbind() {
    StopAvatar();
    _avatarImageUrl.clear();
    if (_avatarRawImage) _avatarRawImage->SetTexture(LoadingImages::AvatarSprite());
}

void SocialEventButton::StopAvatar() {
    if (!_avatarLoading.isDone()) AsyncManager::CancelRoutine(_avatarLoading);
    _avatarLoading = {};
}

void SocialEventButton::ShowGoToButton() {
    if (_goToButton && !_goToButton->gameObject()->activeSelf()) _goToButton->gameObject()->SetActive(true);
}

void SocialEventButton::OnAvatarClick() {
    // CreatorUid is optional, so it is tested before being dereferenced.
    if (_navigation && _socialEvent && _socialEvent->CreatorUid) _navigation->OpenProfileWindow(*_socialEvent->CreatorUid);
}

}  // namespace corvalin
