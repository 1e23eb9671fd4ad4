/*
 * Claims one offer by its id: wait for the offer list, look the offer up, switch it on, show a
 * toast. CheckOffer makes a shared checker and calls Run, which tests the conditions for claiming,
 * picks the picture and chains TryGetOfferIfAvailable to Claim. A null offer from the lookup ends
 * the claim quietly, while a failed wait is logged.
 */
#include "social/rewards/BrimtokensOfferChecker.h"

#include <algorithm>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/config/FireBaseConfiguration.h"
#include "core/startup/AppState.h"
#include "engine/kernel/MainThread.h"
#include "net/social/SocialApi.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/BrimtokensConstants.h"
#include "social/rewards/BrimtokensTextureContainer.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/widgets/Toast.h"

namespace corvalin {

void BrimtokensOfferChecker::CheckOffer(const std::string& offerId) {
    // Run calls shared_from_this, so a shared_ptr must already own the checker. This temporary one
    // ends with the statement, and from then on the pending callback keeps the checker alive.
    std::make_shared<BrimtokensOfferChecker>(offerId)->Run();
}

BrimtokensOfferChecker::BrimtokensOfferChecker(std::string offerId) : _offerId(std::move(offerId)) {}

engine::Promise<std::shared_ptr<BrimtokensOfferItem>> BrimtokensOfferChecker::TryGetOfferIfAvailable(
    const std::string& offerId) {
    ENGINE_ASSERT_MAIN_THREAD();
    std::shared_ptr<SocialApi> api = _socialApi.shared();
    // The state current at each test: a login replaces it.
    auto client = [api] { return api ? api->BrimtokensClient() : nullptr; };
    // The test says whether to go on waiting: true while there is no client or its list is empty.
    return AsyncManager::WaitWhile([client] {
               auto current = client();
               return !current || current->Offers().empty();
           })
        .Then([client, offerId]() -> std::shared_ptr<BrimtokensOfferItem> {
            // Asked for again and not carried over from the last test, as the client may have been
            // replaced in between. Without one the result is null, as for an id that is not
            // listed.
            auto current = client();
            if (!current) return nullptr;
            const BrimtokensOfferItem::List& list = current->Offers();
            auto found = std::find_if(list.begin(), list.end(),
                                      [&offerId](const auto& offer) { return offer && offer->offerId == offerId; });
            return found == list.end() ? nullptr : *found;
        });
}

void BrimtokensOfferChecker::Run() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (AppState::WorkOffline() || !FireBaseConfiguration::IsMoneyEnabled()) return;
    if (!_socialApi) {
        AppLog::w(TAG, "No social API is registered; the offer " + _offerId + " is not claimed");
        return;
    }
    // Chosen before the wait and held by the callback, so the container need not exist any more
    // when the toast is shown. Without a container it stays null.
    std::shared_ptr<engine::Texture2D> picture;
    if (BrimtokensTextureContainer* container = BrimtokensTextureContainer::Instance()) {
        if (_offerId == BrimtokensConstants::OfferFacebookConfirmId) picture = container->FacebookConfirmTexture();
        if (_offerId == BrimtokensConstants::OfferCorvalinWelcomeId) picture = container->WelcomeTexture();
    }
    // Captured by the success callback, since Claim uses the members _offerId and _socialApi after
    // the wait. The failure callback needs only the static TAG.
    auto self = shared_from_this();
    TryGetOfferIfAvailable(_offerId).Done(
        [self, picture](const std::shared_ptr<BrimtokensOfferItem>& offer) {
            if (offer) self->Claim(offer, picture);
        },
        [](const std::exception_ptr& error) {
            AppLog::e(TAG, "The offer wait failed: " + engine::Clip(engine::FullText(error)));
        });
}

void BrimtokensOfferChecker::Claim(const std::shared_ptr<BrimtokensOfferItem>& offer,
                                   std::shared_ptr<engine::Texture2D> picture) {
    // Copied so that the toast depends neither on the offer object nor on this checker when the
    // answer comes.
    std::string title = offer->title;
    _socialApi->SwitchOfferForCurrentUser(
        _offerId,
        [title, picture](bool claimed) {
            if (!claimed) return;
            Toast::ShowText(title + "\n" + LocalisationProvider::GetResourceString(SUCCESS_TEXT), TOAST_SECONDS,
                            picture);
        },
        std::nullopt, nullptr);
}

}  // namespace corvalin
