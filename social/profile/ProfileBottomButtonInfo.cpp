/*
 * Switches a bottom-row button between two descriptions as the account's link to a provider
 * changes. Init fetches both and starts on Login; ShowProfile loads the avatar, fills in the
 * Profile description and announces the change. Visibility travels separately, through _showEvent.
 * The login manager's logout and link events drive the same Hide and ShowProfile after the row is
 * built.
 */
#include "social/profile/ProfileBottomButtonInfo.h"

#include "core/async/AppLog.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/Exceptions.h"
#include "engine/render/Sprite.h"
#include "net/request/Constants.h"
#include "social/profile/ProfileItem.h"
#include "ui/widgets/BottomButton.h"
#include "ui/widgets/BottomButtons.h"

namespace corvalin {

ProfileBottomButtonInfo::ProfileBottomButtonInfo() : BottomButtonInfoBase(nullptr) {
    // The account is checked at the moment of the click, so this one handler serves both
    // descriptions.
    _buttonClick = [this] {
        if (_networkingManager && _navigation &&
            _networkingManager->AuthorizationType() == AuthorizationType::WithProvider) {
            _navigation->OpenProfileWindow();
        }
    };
    if (_networkingManager) {
        // Both callbacks hold a bare this, so the destructor has to unsubscribe them with the
        // tokens kept here.
        _logoutToken = _networkingManager->SubscribeOnLogout([this] { Hide(); });
        _linkToken = _networkingManager->SubscribeOnLinkProvider([this] { ShowProfile(); });
    }
}

ProfileBottomButtonInfo::~ProfileBottomButtonInfo() {
    if (_networkingManager) {
        _networkingManager->UnsubscribeOnLogout(_logoutToken);
        _networkingManager->UnsubscribeOnLinkProvider(_linkToken);
    }
}

void ProfileBottomButtonInfo::Init(BottomButtons& bottomButtons) {
    // Copied because ShowProfile writes sprites and text into it; the Login description is never
    // written to and stays shared.
    _profileBottomButton = std::make_shared<corvalin::BottomButton>(*bottomButtons.Get(BottomButtonType::Profile));
    _loginBottomButton = bottomButtons.Get(BottomButtonType::Login);
    // Stays in place even for a linked account until the avatar has arrived.
    _bottomButton = _loginBottomButton;
    if (_networkingManager && _networkingManager->AuthorizationType() == AuthorizationType::WithProvider) {
        ShowProfile();
    }
}

void ProfileBottomButtonInfo::OnFinishInit() {
    // Complements the check in Init: a linked account was shown there and is left alone, any other
    // case is hidden here.
    if (!_networkingManager || _networkingManager->AuthorizationType() != AuthorizationType::WithProvider) Hide();
}

void ProfileBottomButtonInfo::Hide() { _showEvent.Invoke(false); }

void ProfileBottomButtonInfo::ShowProfile() {
    std::shared_ptr<ProfileItem> own = _networkingManager ? _networkingManager->Profile() : nullptr;
    _avatarImageUrl = Networking::Constants::GetAvatarUrl(own ? own->uid : std::string());
    // The download can outlast this object, so the callback holds it weakly. The object must be
    // owned by a shared_ptr, or the lock fails and the avatar is dropped.
    std::weak_ptr<ProfileBottomButtonInfo> weak = weak_from_this();
    TextureExtensions::LoadTexture(_avatarImageUrl, false, true)
        .Then([weak](const TextureExtensions::TexturePtr& texture) {
            std::shared_ptr<ProfileBottomButtonInfo> self = weak.lock();
            // The Profile description is null until Init, and a provider link can be reported
            // before that.
            if (!self || !texture || !self->_profileBottomButton) return;
            auto sprite = engine::Sprite::Create(
                texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                engine::Vector2(0, 0));
            self->_profileBottomButton->NormalSprite = sprite;
            self->_profileBottomButton->HoverSprite = sprite;
            self->_profileBottomButton->TextKey = "";
            // Read again, since the profile may have changed while the avatar was loading.
            std::shared_ptr<ProfileItem> profile = self->_networkingManager ? self->_networkingManager->Profile() : nullptr;
            self->_profileBottomButton->Text = profile ? profile->userName : std::string();
            // Switched only after the description is filled in, so listeners never get it half
            // done.
            self->_bottomButton = self->_profileBottomButton;
            self->_onBottomButtonChanges.Invoke(self->_bottomButton);
        })
        .Catch([](const std::exception_ptr& error) {
            // Not reported: the button keeps what it shows.
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                AppLog::d(TAG, "no avatar: " + engine::Clip(e.what()));
            }
        });
    // Does not wait for the download: while the avatar is loading, the button is visible with its
    // earlier description.
    _showEvent.Invoke(true);
}

}  // namespace corvalin
