/*
 * Turns native-advert load and click events into activity reports for one offer fixed at
 * construction. The constructor puts the listener on the event bus and the destructor takes it
 * off. In between, both events go through SendAdActivity, which pairs the action with the offer's
 * unit id, and the reply is only logged.
 */
#include "social/rewards/BrimtokensMoPubEventListener.h"

#include "core/async/AppLog.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "net/social/SocialApi.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/BrimtokensOfferItem.h"
#include "social/rewards/MoPubAdSendData.h"
#include "social/rewards/MopubOfferModelData.h"
#include "social/rewards/OfferType.h"

namespace corvalin {

std::shared_ptr<BrimtokensMoPubEventListener> BrimtokensMoPubEventListener::CreateMoPubEventListener(
    std::shared_ptr<const BrimtokensOfferItem> moPubAdOffer) {
    return std::make_shared<BrimtokensMoPubEventListener>(std::move(moPubAdOffer));
}

// The substitute offer keeps _moPubAdOffer non-null, which lets SendAdActivity dereference it
// unchecked.
BrimtokensMoPubEventListener::BrimtokensMoPubEventListener(std::shared_ptr<const BrimtokensOfferItem> moPubAdOffer)
    : _moPubAdOffer(moPubAdOffer ? std::move(moPubAdOffer) : BrimtokensClient::NoAdsOffer()) {
    ENGINE_ASSERT_MAIN_THREAD();
    EventPipe::Register<NativeAdEvents::Clicked>(this);
    EventPipe::Register<NativeAdEvents::Loaded>(this);
}

BrimtokensMoPubEventListener::~BrimtokensMoPubEventListener() {
    EventPipe::Unregister<NativeAdEvents::Clicked>(this);
    EventPipe::Unregister<NativeAdEvents::Loaded>(this);
}

void BrimtokensMoPubEventListener::SendAdActivity(MopubAdAction action) {
    if (!_socialApi) return;
    // Null when the offer has no data or data of another type; the report then still goes out,
    // with an empty unit id.
    auto* model = dynamic_cast<const MopubOfferModelData*>(_moPubAdOffer->data.get());
    std::string unitId = model ? model->UnitId : std::string();
    auto data = std::make_shared<MoPubAdSendData>(action, unitId);
    std::string typeName = OfferTypes::Name(_moPubAdOffer->type);
    // The reply callbacks copy the unit id, action and type name and do not capture this, so a
    // reply arriving after the listener is destroyed touches no member.
    _socialApi->TrackUserActivity(
        _moPubAdOffer->offerId, _moPubAdOffer->type, data,
        [unitId, action, typeName](bool result) {
            AppLog::i(TAG, std::string("Mopub track activity sended[") + (result ? "True" : "False") + "]; UnitId[" +
                               unitId + "]; action[" + MopubAdActions::Name(action) + "]; type [" + typeName + "]");
        },
        [](const std::string& error) {
            AppLog::i(TAG, "Mopub track activity error on send:[" + engine::Clip(error) + "]");
        });
}

}  // namespace corvalin
