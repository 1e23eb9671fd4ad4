/*
 * Drives the screen that lists what one vendor's cards cost. Init resets the labels, hides the
 * list and sends a numbered request; OnCards or OnFailure then completes the screen, provided that
 * number is still the latest. Buttons come from the pool made in Awake and are noted in _buttons,
 * from which OnDisable returns them. Scene parts are tested before use, so a missing one leaves a
 * gap on the screen.
 */
#include "social/rewards/BrimtokensRedeemCardView.h"

#include <algorithm>
#include <string>

#include "core/async/AppLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "net/social/SocialApi.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

BrimtokensRedeemCardView::~BrimtokensRedeemCardView() = default;

void BrimtokensRedeemCardView::Awake() {
    // Without these parts _pool stays null, and OnCards then passes an empty list to the page.
    if (!_buttonTemplate || !_listPage || !_listPage->Content()) {
        AppLog::e("BrimtokensRedeemCardView", "The denominations view has no button template or list content");
        return;
    }
    _pool = std::make_unique<TemplatePool<AvailableCardToRedeem>>(_buttonTemplate.get(), _listPage->Content(),
                                                                 POOL_SIZE, true);
}

void BrimtokensRedeemCardView::SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

void BrimtokensRedeemCardView::Init(const BrimtokensRedeemCardItem& vendor) {
    ENGINE_ASSERT_MAIN_THREAD();
    gameObject()->SetActive(true);
    CheckDependencies();
    SetActive(_listPage.get(), false);
    if (_vendorName) _vendorName->SetText(vendor.Name);
    if (_loadingMessage) _loadingMessage->SetText(LocalisationProvider::GetResourceString(LOADING));
    SetActive(_loadingMessage.get(), true);
    if (_minimumRedeem) _minimumRedeem->SetText("");
    if (_infoPopup) _infoPopup->SetMessage(vendor.Description);
    if (_infoButton) {
        // The listener holds a Ref and tests it at the click, as the popup may be gone by then.
        engine::Ref<ProfilePopupMessage> popup(_infoPopup.get());
        _infoButton->OnButtonClick.AddListener([popup] {
            if (popup) popup->gameObject()->SetActive(true);
        });
    }
    if (!_socialApi) return;
    // Numbered before the call, so even an immediate reply matches. If vendor A gets 1 and vendor
    // B then gets 2, A's late reply fails the comparison. The callback keeps its own copy of the
    // vendor, since the parameter is a reference that may not outlive Init.
    const unsigned request = ++_request;
    engine::Ref<BrimtokensRedeemCardView> self(this);
    _socialApi->RequestAvailableCardsForVendor(
        vendor.VendorType, vendor.VendorId,
        [self, request, vendor](const std::vector<Card>& cards) {
            if (self && self->_request == request) self->OnCards(vendor, cards);
        },
        [self, request](const std::string& failure) {
            if (self && self->_request == request) self->OnFailure(failure);
        });
}

void BrimtokensRedeemCardView::OnCards(const BrimtokensRedeemCardItem& vendor, const std::vector<Card>& cards) {
    auto elements = std::make_shared<VRListPage::Elements>();
    if (_pool) {
        engine::Ref<BrimtokensRedeemCardView> self(this);
        for (const Card& card : cards) {
            AvailableCardToRedeem* button = _pool->ObtainInstance();
            RedeemCardInfo info(vendor, card);
            button->Init(info);
            button->OnClickEvent.Add([self](const RedeemCardInfo& chosen) {
                if (self) self->OnCardSelect.Invoke(chosen);
            });
            _buttons.emplace_back(button);
            elements->emplace_back(button->gameObject());
        }
    }
    SetActive(_listPage.get(), true);
    if (_listPage) _listPage->SetElements(elements, PER_PAGE);
    // Returning here also keeps the code below from dereferencing the end iterator that
    // min_element gives for an empty list. The loading label is still visible from Init and now
    // carries the notice.
    if (cards.empty()) {
        const std::string none = LocalisationProvider::GetResourceString(NO_CARDS);
        if (_loadingMessage) _loadingMessage->SetText(none);
        if (_minimumRedeem) _minimumRedeem->SetText(none);
        return;
    }
    SetActive(_loadingMessage.get(), false);
    // Compares by CurrencyEquivalent, whatever order the server used: 500, 100 and 250 pick 100.
    auto cheapest = std::min_element(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
        return a.CurrencyEquivalent < b.CurrencyEquivalent;
    });
    if (_minimumRedeem) {
        _minimumRedeem->SetText(LocalisationProvider::GetResourceString(MINIMUM) + " " +
                                std::to_string(cheapest->CurrencyEquivalent) + " " + vendor.Currency);
    }
}

// The list stays hidden, as Init left it, and the reason replaces the loading text.
void BrimtokensRedeemCardView::OnFailure(const std::string& failure) {
    if (_loadingMessage) _loadingMessage->SetText(failure);
}

void BrimtokensRedeemCardView::OnDisable() {
    if (_pool) {
        for (const auto& button : _buttons) {
            if (button) _pool->RecycleInstance(button);
        }
    }
    _buttons.clear();
    if (_listPage) _listPage->Clear();
    if (_infoButton) _infoButton->OnButtonClick.RemoveAllListeners();
    // Closed here so that showing the view again does not bring the popup back with it.
    if (_infoPopup && _infoPopup->gameObject()->activeSelf()) _infoPopup->gameObject()->SetActive(false);
}

}  // namespace corvalin
