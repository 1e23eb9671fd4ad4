// The form that asks where a gift card (or a donation's receipt) goes: a label asking for the
// address, the e-mail field and the send button. Init keeps the denomination, puts the default
// address into the field and words the label for the vendor's kind. Send raises
// OnSendGiftCardOnEmail with the denomination and the field's text when it is an e-mail address;
// otherwise a toast of "incorrect_email" shows 1.5 s and nothing is raised.
//
// Scene component, main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "social/rewards/RedeemCardInfo.h"
#include "ui/text/VRInputField.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class BrimtokensSendEmailView : public engine::Component {
public:
    static constexpr float TOAST_SECONDS = 1.5f;
    static constexpr const char* INCORRECT_EMAIL = "incorrect_email";
    static constexpr const char* ENTER_EMAIL_CHARITY = "profile_brimtokens_lable_enter_your_email_charity";
    static constexpr const char* ENTER_EMAIL_GIFTCARD = "profile_brimtokens_lable_enter_your_email_giftcard";

    BrimtokensSendEmailView() = default;
    BrimtokensSendEmailView(VRButton* sendButton, VRInputField* emailField, engine::ui::Text* label)
        : _sendButton(sendButton), _emailField(emailField), _label(label) {}
    BrimtokensSendEmailView(const BrimtokensSendEmailView&) = delete;

    void Init(const RedeemCardInfo& cardInfo, const std::string& defaultEmail);
    // The send button's handler.
    void Send();

    engine::Event<RedeemCardInfo, std::string> OnSendGiftCardOnEmail;

    VRButton* sendButton() const { return _sendButton.get(); }
    VRInputField* emailField() const { return _emailField.get(); }
    engine::ui::Text* label() const { return _label.get(); }

    // A click on the send button calls Send.
    void Awake() override;

private:
    engine::Ref<VRButton> _sendButton;
    engine::Ref<VRInputField> _emailField;
    engine::Ref<engine::ui::Text> _label;
    std::optional<RedeemCardInfo> _cardInfo;
};

}  // namespace corvalin
