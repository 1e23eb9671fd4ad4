/*
 * Runs one advert card from request to close. ShowAd chains Acquire into Present, which queues
 * ShowAdData and then watches the card's state from a wait of its own. ShowAdData takes the view
 * through two countdowns and ends in CloseCard; FollowAd, called from the view, cuts them short by
 * setting TransitionedToAd. The card's steps carry a weak _self and a card number, so those left
 * over from a destroyed presentation or an ended card find nothing to act on.
 */
#include "social/ads/MoPubNativeAdPresentationBase.h"

#include <cctype>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/events/EventPipe.h"
#include "core/events/NativeAdEvents.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "media/browser/BrowserComponentParams.h"
#include "social/ads/MoPubNativeAdLoader.h"
#include "social/ads/NativeAdSettings.h"

namespace corvalin {

using engine::Promise;
using AdPair = IMoPubNativeAdLoader::AdPair;

// _self is the one lasting strong reference to a cell holding this; callbacks keep weak ones, so
// Lock fails once the presentation is destroyed.
MoPubNativeAdPresentationBase::MoPubNativeAdPresentationBase(engine::GameObject* adGo, VRButton* closeButton)
    : _adGo(adGo),
      _closeButton(closeButton),
      _closeButtonProvided(closeButton != nullptr),
      _self(std::make_shared<MoPubNativeAdPresentationBase*>(this)) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_closeButton) {
        _closeButton->OnButtonClick.RemoveAllListeners();
        Self self = _self;
        // The click only raises a flag; the waits started by ShowAdData notice it at their next
        // test and close the card from there.
        _closeButton->OnButtonClick.AddListener([self] {
            if (auto presentation = Lock(self)) (*presentation)->_closeAdClicked = true;
        });
        _closeButton->gameObject()->SetActive(false);
    }
    if (_adGo) _adGo->SetActive(false);
}

MoPubNativeAdPresentationBase::~MoPubNativeAdPresentationBase() = default;

// An advert that arrives as Fail is complete from the start, so Present's wait ends at its first
// test and the first countdown sees zero seconds left.
bool MoPubNativeAdPresentationBase::AdComplete() const {
    return _adState == MoPubAdState::AdShown || _adState == MoPubAdState::TransitionedToAd ||
           _adState == MoPubAdState::Fail;
}

bool MoPubNativeAdPresentationBase::CheckUrl(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}

Promise<MoPubAdState> MoPubNativeAdPresentationBase::ShowAd(std::function<bool()> cancelled) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Comes before the loader check, so an earlier card is closed even when this call is then
    // rejected.
    EndRunningCard();
    if (!_adLoader) {
        return Promise<MoPubAdState>::Rejected(engine::InvalidOperationException("No advert loader is registered."));
    }
    Self self = _self;
    return Acquire(cancelled).Then([self, cancelled](const AdPair& pair) {
        auto presentation = Lock(self);
        if (!presentation) return Promise<MoPubAdState>::Rejected(engine::Exception(CANCELLED_TEXT));
        return (*presentation)->Present(pair, cancelled);
    });
}

// Puts a second promise between the loader and the card, because the loader's answer, a cancel or
// the time limit may settle it. Each tests IsPending first, so the first one wins.
Promise<AdPair> MoPubNativeAdPresentationBase::Acquire(std::function<bool()> cancelled) {
    Promise<AdPair> acquired;
    _adLoader->AcquireAd().Then(
        [acquired](const AdPair& pair) {
            if (acquired.IsPending()) {
                acquired.Resolve(pair);
            } else {
                AppLog::d(TAG, "An advert came after the card had given up on it; it is not shown");
            }
        },
        [acquired](const std::exception_ptr& error) {
            if (acquired.IsPending()) acquired.Reject(error);
        });
    if (!acquired.IsPending()) return acquired;
    const float limit = NativeAdSettings::Current().acquireLimitSeconds;
    AsyncManager::WaitUntil([acquired, cancelled, limit](const engine::TimeData& time) {
        if (!acquired.IsPending()) return true;
        // Read once, so the rejection text matches the test. When a cancel and the limit fall in
        // the same frame, the cancel's text is used; an elapsed time equal to the limit already
        // ends the wait.
        const bool stop = cancelled();
        if (!stop && time.elapsedTime < limit) return false;
        acquired.Reject(engine::Exception(stop ? CANCELLED_TEXT : MoPubNativeAdLoader::NO_ADS_TEXT));
        return true;
    });
    return acquired;
}

Promise<MoPubAdState> MoPubNativeAdPresentationBase::Present(const AdPair& pair, std::function<bool()> cancelled) {
    EventPipe::Post(NativeAdEvents::Loaded{});
    _adState = pair.first;
    // The state was just overwritten, so an older ShowAd still waiting can no longer see its own
    // end there; the changed _lastCard is what releases it.
    const int card = ++_lastCard;
    _running = RunningCard{card, pair.second};
    Self self = _self;
    // Kept for the impression and click reports, since CloseCard moves the data out of _running.
    const MoPubAdData data = pair.second;
    AsyncManager::ExecuteOnMainThread([self, card, data] {
        if (auto presentation = Lock(self)) (*presentation)->ShowAdData(card, data);
    });
    _adLoader->OnImpressionAd(data);
    return AsyncManager::WaitUntil([self, card, cancelled] {
               auto presentation = Lock(self);
               return !presentation || cancelled() || (*presentation)->AdComplete() ||
                      (*presentation)->_lastCard != card;
           })
        .Then([self, card, cancelled, data]() {
            auto presentation = Lock(self);
            // Asked again here, so a cancel outranks the card's state: a card that ended in the
            // same frame still rejects and posts neither Shown nor Clicked.
            if (!presentation || cancelled()) {
                return Promise<MoPubAdState>::Rejected(engine::Exception(CANCELLED_TEXT));
            }
            MoPubNativeAdPresentationBase& p = **presentation;
            // A card ended by a newer ShowAd was shown as far as it went.
            const MoPubAdState state = p._lastCard == card ? p._adState : MoPubAdState::AdShown;
            AppLog::d(LOG_TAG, "MoPubNativeAdPresentation are about to send event about ad showing. State is " +
                                   NameOf(state));
            if (state == MoPubAdState::AdShown) {
                EventPipe::Post(NativeAdEvents::Shown{});
            } else if (state == MoPubAdState::TransitionedToAd) {
                EventPipe::Post(NativeAdEvents::Clicked{});
                if (p._adLoader) p._adLoader->OnClickAd(data);
            }
            return Promise<MoPubAdState>::Resolved(state);
        });
}

void MoPubNativeAdPresentationBase::SetCloseButtonShown(bool shown) {
    if (_closeButton) _closeButton->gameObject()->SetActive(shown);
}

void MoPubNativeAdPresentationBase::ShowAdData(int card, const MoPubAdData& data) {
    if (!Current(card)) return;
    INativeAdView* view = AdView();
    if (!view) {
        AppLog::e(TAG, "The advert card has no view; nothing is shown");
        return;
    }
    SetCloseButtonShown(false);
    Self self = _self;
    const std::string url = data.clickDestinationUrl;
    // Gives the presentation only while it exists and this card is running. Steps ask afresh
    // because frames pass between them.
    auto live = [self, card]() -> MoPubNativeAdPresentationBase* {
        auto presentation = Lock(self);
        return presentation && (*presentation)->Current(card) ? *presentation : nullptr;
    };
    Promise<> sequence =
        view->Bind(data, [self, card, url] {
                if (auto presentation = Lock(self)) (*presentation)->FollowAd(card, url);
            })
            .Then([live] {
                if (MoPubNativeAdPresentationBase* p = live(); p && p->_adGo) p->_adGo->SetActive(true);
            })
            .Then([self, card] {
                return Countdown(self, card, SECONDS_TO_SHOW_CLOSING_BUTTON, MoPubAdStateChange::ShowClosingButton,
                                 nullptr);
            })
            .Then([self, card, live]() -> Promise<> {
                MoPubNativeAdPresentationBase* p = live();
                // An advert followed during the first countdown skips the close button and goes
                // straight to closing.
                if (!p || p->AdComplete()) return Promise<>::Resolved();
                p->SetCloseButtonShown(true);
                // Shared by the click wait and the countdown: whichever finishes first sets it,
                // and the other then ends at its next test instead of polling on.
                auto done = std::make_shared<bool>(false);
                Promise<> clicked = AsyncManager::WaitUntil([live, done] {
                    MoPubNativeAdPresentationBase* now = live();
                    return *done || !now || now->_closeAdClicked;
                });
                // Starts only after the first countdown, so an untouched card stays up for about 5
                // + 15 = 20 seconds.
                Promise<> closing = Countdown(self, card, SECONDS_TO_SHOW_AD, MoPubAdStateChange::HideAdView, done);
                return Promise<>::Race({clicked, closing}).Then([done] { *done = true; });
            })
            .Then([live] {
                MoPubNativeAdPresentationBase* p = live();
                // If this card has already been ended, the close button and state may belong to a
                // newer one and are left alone.
                if (!p) return;
                p->SetCloseButtonShown(false);
                p->CloseCard();
            });
    IPromiseExtentions::LogCatch(sequence);
}

Promise<> MoPubNativeAdPresentationBase::Countdown(Self self, int card, float seconds, MoPubAdStateChange change,
                                                   std::shared_ptr<bool> done) {
    return AsyncManager::WaitUntil([self, card, seconds, change, done](const engine::TimeData& time) {
        auto presentation = Lock(self);
        // Ends without notifying the view, which may be showing another card by now.
        if (!presentation || !(*presentation)->Current(card) || (done && *done)) return true;
        MoPubNativeAdPresentationBase& p = **presentation;
        // The close button's click ends the closing countdown before it shows another second.
        if (change == MoPubAdStateChange::HideAdView && p._closeAdClicked) return true;
        const float remain = p.AdComplete() ? 0.0f : seconds - time.elapsedTime;
        if (INativeAdView* view = p.AdView()) view->NotifySecondsRemain(change, remain);
        return remain <= COUNTDOWN_END;
    });
}

void MoPubNativeAdPresentationBase::FollowAd(int card, const std::string& url) {
    if (!Current(card)) return;
    if (!CheckUrl(url)) {
        AppLog::e(TAG, "The advert's destination is not an http(s) address; it is not opened: " + engine::Clip(url));
        return;
    }
    if (!_navigation) {
        AppLog::e(TAG, "No navigator to open the advert's destination");
        return;
    }
    // Set only after both checks, so a refused address leaves the card and its countdown running.
    // This state is what makes the waits finish.
    _adState = MoPubAdState::TransitionedToAd;
    BrowserComponentParams params;
    params.OpenInNewTab = false;
    params.ShowLoadingPlaneOnOpenUrl = false;
    _navigation->OpenBrowserWindow(url, std::move(params));
}

void MoPubNativeAdPresentationBase::CloseCard() {
    // Makes a repeated close do nothing, so the loader gets one close report per card.
    if (!_running) return;
    const MoPubAdData data = std::move(_running->data);
    _running.reset();
    if (_adGo) _adGo->SetActive(false);
    // A followed advert keeps its state, from which Present tells a click from a plain showing.
    if (_adState != MoPubAdState::TransitionedToAd) _adState = MoPubAdState::AdShown;
    // Otherwise this click would close the next card as soon as its button appeared.
    _closeAdClicked = false;
    if (INativeAdView* view = AdView()) view->Unbind();
    if (_adLoader) _adLoader->OnCloseAd(data);
}

void MoPubNativeAdPresentationBase::EndRunningCard() {
    if (!_running) return;
    // CloseCard leaves the button alone, so it is hidden here, as the card sequence does before
    // its own close.
    SetCloseButtonShown(false);
    CloseCard();
}

}  // namespace corvalin
