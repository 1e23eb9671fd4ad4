/*
 * Carries a redeem from a vendor tile to the server's reply, handing values on from step to step.
 * A tile click passes a copy of the vendor and its icon loader to OpenVendor; the two views then
 * report back through events as a RedeemCardInfo, which holds both the vendor and the chosen card,
 * so the adapter stores no selection of its own. What it does keep is the event tokens and
 * references to the views, each tested before use. The redeem reply works on copies alone and
 * needs nothing from the adapter.
 */
#include "social/rewards/ProfileSectionBrimtokensCardAdapter.h"

#include <string>

#include "core/events/CardRedeemEvent.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/MainThread.h"
#include "net/social/SocialApi.h"
#include "social/profile/ProfileItem.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/widgets/Toast.h"

namespace corvalin {

ProfileSectionBrimtokensCardAdapter::ProfileSectionBrimtokensCardAdapter(engine::GameObject* content,
                                                                         BrimtokensRedeemCardView* redeemCardView,
                                                                         BrimtokensSendEmailView* sendEmailView)
    : _content(content), _redeemCardView(redeemCardView), _sendEmailView(sendEmailView) {
    // The events belong to scene components that outlive the adapter; the adapter lets go of them
    // when it is destroyed.
    if (_redeemCardView) {
        // The handler captures a bare this, so the token is kept for the destructor to remove
        // exactly this handler.
        _cardSelect = _redeemCardView->OnCardSelect.Add([this](const RedeemCardInfo& info) { OnCardSelect(info); });
    }
    if (_sendEmailView) {
        _send = _sendEmailView->OnSendGiftCardOnEmail.Add(
            [this](const RedeemCardInfo& info, const std::string& email) { OnSendGiftCardOnEmail(info, email); });
    }
}

ProfileSectionBrimtokensCardAdapter::~ProfileSectionBrimtokensCardAdapter() {
    // Both handlers must be gone before the adapter's memory is, or a later event would call into
    // a destroyed object.
    if (_redeemCardView) _redeemCardView->OnCardSelect.Remove(_cardSelect);
    if (_sendEmailView) _sendEmailView->OnSendGiftCardOnEmail.Remove(_send);
}

void ProfileSectionBrimtokensCardAdapter::Bind(BrimtokensCardView* view, const BrimtokensRedeemCardItem& element) {
    if (!view) return;
    // The loader is shared between this call and the click handler below, so it lives as long as
    // the listener does and OpenVendor can apply the same icon to the second image.
    auto icon = std::make_shared<TextureLoaderWrapper>(element.IconUrl);
    icon->ApplyTextureOnLoad(view->Image.get());
    if (view->Title) {
        // This is a resource key, not the shown word; a type other than charity takes the
        // gift-card key.
        const char* kind = element.VendorType == VendorType::charity ? "donation" : "giftcard";
        view->Title->SetText(engine::CompositeFormat::Format(
            "{0} {1}", {element.Name, LocalisationProvider::GetResourceString(kind)}));
    }
    if (view->Button) {
        // The vendor is captured by value, so a click does not depend on the list's element still
        // existing. Bind removes no earlier listener: Unbind has to come before the view is bound
        // to another vendor, or one click would open both.
        view->Button->OnButtonClick.AddListener([this, element, icon] { OpenVendor(element, icon); });
    }
}

void ProfileSectionBrimtokensCardAdapter::Unbind(BrimtokensCardView* view) {
    // Clears every listener on the button, not just the one from Bind, and releases the vendor
    // copy and icon loader that one held.
    if (view && view->Button) view->Button->OnButtonClick.RemoveAllListeners();
}

void ProfileSectionBrimtokensCardAdapter::OpenVendor(const BrimtokensRedeemCardItem& vendor,
                                                     const std::shared_ptr<TextureLoaderWrapper>& icon) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_content) _content->SetActive(false);
    if (!_redeemCardView) return;
    icon->ApplyTextureOnLoad(_redeemCardView->CardImage());
    _redeemCardView->Init(vendor);
}

void ProfileSectionBrimtokensCardAdapter::OnCardSelect(const RedeemCardInfo& cardInfo) {
    // The profile is read at the moment of choice, so the form gets the current user's address;
    // without a manager or a profile the address is empty and the form still opens.
    std::shared_ptr<ProfileItem> profile = _loginManager ? _loginManager->Profile() : nullptr;
    const std::string email = profile ? profile->email : std::string();
    if (_redeemCardView) _redeemCardView->gameObject()->SetActive(false);
    if (!_sendEmailView) return;
    // The form is filled before it is activated, so it never appears with the previous card's
    // values.
    _sendEmailView->Init(cardInfo, email);
    _sendEmailView->gameObject()->SetActive(true);
}

void ProfileSectionBrimtokensCardAdapter::OnSendGiftCardOnEmail(const RedeemCardInfo& cardInfo,
                                                                const std::string& email) {
    if (_sendEmailView) _sendEmailView->gameObject()->SetActive(false);
    if (_content) _content->SetActive(true);
    if (!_socialApi) return;
    const BrimtokensRedeemCardItem& vendor = cardInfo.RedeemCardItem;
    // Copied out because cardInfo is only a reference for the length of this call, while the reply
    // handlers below run later. They capture the copies and not this, so a reply may arrive after
    // the adapter is destroyed.
    const Card card = cardInfo.Card;
    _socialApi->RedeemCard(
        vendor.VendorType, vendor.VendorId, card.Coins, email,
        [vendor, card, email](bool redeemed) {
            if (!redeemed) {
                Toast::ShowText(REFUSED, TOAST_SECONDS);
                return;
            }
            Toast::ShowText(vendor.VendorType == VendorType::charity
                                ? LocalisationProvider::GetResourceString(DONATED)
                                : LocalisationProvider::GetFormattedValues(SENT_TO_EMAIL, card.CurrencyEquivalent,
                                                                           vendor.Currency, email),
                            TOAST_SECONDS);
            // The values go in by position, the currency amount second and the coins fourth, so
            // the order must follow the event's fields.
            EventPipe::Post(CardRedeemEvent{email, card.CurrencyEquivalent, vendor.VendorId, card.Coins,
                                            vendor.VendorType});
        },
        [](const std::string& failure) { Toast::ShowText(FAILED + failure, FAILURE_TOAST_SECONDS); }, false);
}

}  // namespace corvalin
