/*
 * Compares a card's price with the rewards balance and sets the button, collider and label colour
 * to match. The balance is read once per Init, so a later change shows only after Init runs again.
 * Awake has to come first, since Init switches the collider found there.
 */
#include "social/rewards/AvailableCardToRedeem.h"

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "net/social/SocialApi.h"
#include "social/rewards/BrimtokensClient.h"

namespace corvalin {

void AvailableCardToRedeem::Awake() { _collider = gameObject()->GetComponent<engine::BoxCollider>(); }

void AvailableCardToRedeem::Init(const RedeemCardInfo& cardInfo) {
    ENGINE_ASSERT_MAIN_THREAD();
    CheckDependencies();
    if (_currency) {
        _currency->SetText(cardInfo.RedeemCardItem.Currency + " " + std::to_string(cardInfo.Card.CurrencyEquivalent));
    }
    if (_coins) _coins->SetText(std::to_string(cardInfo.Card.Coins));
    std::shared_ptr<BrimtokensClient> client = _socialApi ? _socialApi->BrimtokensClient() : nullptr;
    const std::int32_t balance = client ? client->Profile()->earningStatus.total : 0;
    // A balance equal to the price is enough: 500 coins buy a card of 500, while 499 do not.
    const bool affordable = balance >= cardInfo.Card.Coins;
    if (_collider) _collider->SetEnabled(affordable);
    // A button armed again (without a recycle in between) answers for the new denomination only.
    if (_button) _button->OnButtonClick.RemoveAllListeners();
    if (affordable) {
        engine::Ref<AvailableCardToRedeem> self(this);
        if (_button) {
            // The handler keeps its own copy of the card and does nothing if the component is gone
            // by the time of the click.
            _button->OnButtonClick.AddListener([self, cardInfo] {
                if (self) self->OnClickEvent.Invoke(cardInfo);
            });
        }
        SetLabelsColor(_defaultColor);
    } else {
        SetLabelsColor(_notAvailableColor);
    }
}

// Subscribers of OnClickEvent are dropped too, so whoever reuses the button must subscribe again.
void AvailableCardToRedeem::OnDisable() {
    OnClickEvent.RemoveAll();
    if (_button) _button->OnButtonClick.RemoveAllListeners();
}

void AvailableCardToRedeem::SetLabelsColor(const engine::Color& color) {
    if (_currency) _currency->SetColor(color);
    if (_coins) _coins->SetColor(color);
}

}  // namespace corvalin
