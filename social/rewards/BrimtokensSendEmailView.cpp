/*
 * A click reaches Send through the listener added in Awake, and Send hands on the field's text
 * with the denomination kept by Init. Until Init has run, a click does nothing; each further Init
 * replaces both the denomination and whatever was typed.
 */
#include "social/rewards/BrimtokensSendEmailView.h"

#include "core/util/Tools.h"
#include "engine/kernel/MainThread.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/widgets/Toast.h"

namespace corvalin {

void BrimtokensSendEmailView::Awake() {
    if (!_sendButton) return;
    // The listener holds a Ref and tests it, so a click does nothing once that Ref reads empty.
    engine::Ref<BrimtokensSendEmailView> self(this);
    _sendButton->OnButtonClick.AddListener([self] {
        if (self) self->Send();
    });
}

void BrimtokensSendEmailView::Init(const RedeemCardInfo& cardInfo, const std::string& defaultEmail) {
    ENGINE_ASSERT_MAIN_THREAD();
    _cardInfo = cardInfo;
    if (_emailField) _emailField->SetText(defaultEmail);
    if (_label) {
        const bool charity = cardInfo.RedeemCardItem.VendorType == VendorType::charity;
        _label->SetText(LocalisationProvider::GetResourceString(charity ? ENTER_EMAIL_CHARITY : ENTER_EMAIL_GIFTCARD));
    }
}

void BrimtokensSendEmailView::Send() {
    ENGINE_ASSERT_MAIN_THREAD();
    // Without a denomination (no Init yet) there is nothing to send.
    if (!_emailField || !_cardInfo) return;
    const std::string email = _emailField->Text();
    if (!Tools::ValidateEmail(email)) {
        Toast::ShowText(LocalisationProvider::GetResourceString(INCORRECT_EMAIL), TOAST_SECONDS);
        return;
    }
    // The denomination stays stored, so another click raises the event again without a new Init.
    OnSendGiftCardOnEmail.Invoke(*_cardInfo, email);
}

}  // namespace corvalin
