/*
 * Binds one user to an avatar image and a name label, and keeps the handle of the running avatar
 * load. Init and Unbind both begin by cancelling that load, so a late texture can't replace what
 * they set. The remembered address lets Unbind give the texture back to the cache.
 */
#include "social/profile/ProfileButton.h"

#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/Transform.h"
#include "net/request/Constants.h"
#include "social/profile/ProfileItem.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {

void ProfileButton::Init(std::shared_ptr<corvalin::ProfileItem> profileItem) {
    // Built before the call below, because moving the item leaves this pointer null.
    const std::string url = profileItem ? Networking::Constants::GetAvatarUrl(profileItem->uid) : std::string();
    Init(std::move(profileItem), url);
}

void ProfileButton::Init(std::shared_ptr<corvalin::ProfileItem> profileItem, const std::string& avatarUrl) {
    StopLoading();
    // A reused button may still be turned from its earlier use.
    transform()->SetLocalRotation(engine::Quaternion::identity());
    _profileItem = std::move(profileItem);
    if (_avatarRawImage) _avatarRawImage->SetTexture(LoadingImages::AvatarSprite());
    _avatarImageUrl = avatarUrl;
    if (_avatarRawImage) _loading = TextureExtensions::GoodOldLoadTexture(_avatarRawImage.get(), _avatarImageUrl);
    if (_nameText) _nameText->SetText(_profileItem ? _profileItem->userName : std::string());
}

void ProfileButton::Unbind() {
    StopLoading();
    // The placeholder goes in first, so the image no longer shows the texture when it is returned
    // to the cache.
    if (_avatarRawImage) _avatarRawImage->SetTexture(LoadingImages::AvatarSprite());
    TextureExtensions::ReturnTextureToCache(_avatarImageUrl);
}

void ProfileButton::StopLoading() {
    // A routine stopped with the pump (at the end of the run) is done already.
    if (!_loading.isDone()) AsyncManager::CancelRoutine(_loading);
    _loading = {};
}

void ProfileButton::OnClick() { _navigation->OpenProfileWindow(_profileItem); }

void ProfileButton::RemapReferences(const engine::CloneMap& map) {
    VRButton::RemapReferences(map);
    map.Remap(_avatarRawImage);
    map.Remap(_nameText);
}

}  // namespace corvalin
