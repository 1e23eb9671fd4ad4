// Reports the pre-roll advert card's activity to the rewards programme: each NativeAdEvents::Loaded
// sends the action "load", each NativeAdEvents::Clicked the action "click", for the advert offer
// the advert loader was made with (its id, its type, the unit id of its advert data). Shown is not
// reported. Each reply is logged once at info level under TAG; nothing is retried. Without a
// registered social API nothing is sent.
//
// Registered on the event bus from construction until destruction; whoever creates it (start-up,
// right after the advert loader) keeps it for the run. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "core/events/IEventHandler.h"
#include "core/events/NativeAdEvents.h"
#include "social/rewards/MopubAdAction.h"

namespace corvalin {

class BrimtokensOfferItem;
class SocialApi;

class BrimtokensMoPubEventListener : public Injected,
                                     public IEventHandler<NativeAdEvents::Loaded>,
                                     public IEventHandler<NativeAdEvents::Clicked> {
public:
    static constexpr const char* TAG = "BrimtokensMoPubEventListener";

    // A listener for the offer, registered on the bus (a null offer is taken as the "NO_ADS" one).
    static std::shared_ptr<BrimtokensMoPubEventListener> CreateMoPubEventListener(
        std::shared_ptr<const BrimtokensOfferItem> moPubAdOffer);

    explicit BrimtokensMoPubEventListener(std::shared_ptr<const BrimtokensOfferItem> moPubAdOffer);
    ~BrimtokensMoPubEventListener() override;
    BrimtokensMoPubEventListener(const BrimtokensMoPubEventListener&) = delete;
    BrimtokensMoPubEventListener& operator=(const BrimtokensMoPubEventListener&) = delete;

    void OnEvent(NativeAdEvents::Loaded) override { SendAdActivity(MopubAdAction::load); }
    void OnEvent(NativeAdEvents::Clicked) override { SendAdActivity(MopubAdAction::click); }

    const std::shared_ptr<const BrimtokensOfferItem>& offer() const { return _moPubAdOffer; }

private:
    void SendAdActivity(MopubAdAction action);

    Inject<SocialApi> _socialApi{this};
    std::shared_ptr<const BrimtokensOfferItem> _moPubAdOffer;
};

}  // namespace corvalin
