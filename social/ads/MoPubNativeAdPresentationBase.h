// The advert card before a video, over one card view and an optional close button (the view's
// type is fixed by MoPubNativeAdPresentation<TAdView>). ShowAd takes an advert from the loader,
// shows it with a countdown, offers the close button after SECONDS_TO_SHOW_CLOSING_BUTTON and
// closes the card by itself SECONDS_TO_SHOW_AD later; following the advert opens its destination
// in the browser (http and https only) and closes the card on the next frame. Impression, click
// and close go back to the loader; NativeAdEvents Loaded, Shown and Clicked go on the event bus.
//
// ShowAd, step by step:
//  1. A card still running from an earlier ShowAd is ended first (hidden, unbound, its close
//     reported; that ShowAd resolves with AdShown).
//  2. An advert is acquired. Until it comes, the cancellation is tested once per frame and the wait
//     is bounded by NativeAdSettings::acquireLimitSeconds: a cancel rejects with "Cancelled" at the
//     next frame, the bound with "No ads available". The loader's own rejection passes unchanged.
//  3. With the advert: Loaded is posted, the state becomes the pair's, the card sequence is queued
//     on the main-thread queue and the impression is reported at once.
//  4. Once the caller cancels (rejected with "Cancelled"; the card still runs to its end) or the
//     card has ended: AdShown posts Shown, TransitionedToAd posts Clicked and reports the click;
//     the promise resolves with the state.
//
// Owned by its player as a shared object; work left over for a presentation that is gone does
// nothing. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "social/ads/IMoPubNativeAdLoader.h"
#include "social/ads/IMoPubNativeAdPresentation.h"
#include "social/ads/INativeAdView.h"
#include "social/ads/MoPubAdStateChange.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class MoPubNativeAdPresentationBase : public Injected, public IMoPubNativeAdPresentation {
public:
    static constexpr const char* TAG = "MoPubNativeAdPresentation";
    static constexpr const char* LOG_TAG = "VideoPlayer";
    static constexpr float SECONDS_TO_SHOW_CLOSING_BUTTON = 5.0f;
    static constexpr float SECONDS_TO_SHOW_AD = 15.0f;
    // A countdown ends on the first frame at or below this many seconds.
    static constexpr float COUNTDOWN_END = 0.0001f;
    static constexpr const char* CANCELLED_TEXT = "Cancelled";

    ~MoPubNativeAdPresentationBase() override;
    MoPubNativeAdPresentationBase(const MoPubNativeAdPresentationBase&) = delete;
    MoPubNativeAdPresentationBase& operator=(const MoPubNativeAdPresentationBase&) = delete;

    using IMoPubNativeAdPresentation::ShowAd;
    engine::Promise<MoPubAdState> ShowAd(std::function<bool()> cancelled) override;

    // True once the advert has ended: shown to its end, followed, or arrived failed.
    bool AdComplete() const;
    MoPubAdState adState() const { return _adState; }
    bool closeButtonProvided() const { return _closeButtonProvided; }
    bool cardRunning() const { return _running.has_value(); }

    // Whether a destination may be opened: http and https addresses only (any letter case).
    static bool CheckUrl(const std::string& url);

protected:
    MoPubNativeAdPresentationBase(engine::GameObject* adGo, VRButton* closeButton);
    // Null once the view is gone.
    virtual INativeAdView* AdView() const = 0;

private:
    struct RunningCard {
        int card;
        MoPubAdData data;
    };
    using Self = std::weak_ptr<MoPubNativeAdPresentationBase*>;

    static std::shared_ptr<MoPubNativeAdPresentationBase*> Lock(const Self& self) { return self.lock(); }
    engine::Promise<IMoPubNativeAdLoader::AdPair> Acquire(std::function<bool()> cancelled);
    engine::Promise<MoPubAdState> Present(const IMoPubNativeAdLoader::AdPair& pair, std::function<bool()> cancelled);
    // The card sequence of `card`; it stops wherever it finds a newer card started.
    void ShowAdData(int card, const MoPubAdData& data);
    static engine::Promise<> Countdown(Self self, int card, float seconds, MoPubAdStateChange change,
                                       std::shared_ptr<bool> done);
    void FollowAd(int card, const std::string& url);
    void SetCloseButtonShown(bool shown);
    void CloseCard();
    void EndRunningCard();
    bool Current(int card) const { return _running && _running->card == card; }

    Inject<Navigation> _navigation{this};
    Inject<IMoPubNativeAdLoader> _adLoader{this};
    engine::Ref<engine::GameObject> _adGo;
    engine::Ref<VRButton> _closeButton;
    bool _closeButtonProvided = false;
    bool _closeAdClicked = false;
    MoPubAdState _adState = MoPubAdState::None;
    int _lastCard = 0;
    std::optional<RunningCard> _running;
    std::shared_ptr<MoPubNativeAdPresentationBase*> _self;
};

}  // namespace corvalin
