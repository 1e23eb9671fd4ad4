// What the player asks of its advert card: show one advert before the video and tell how it ended.
// Main thread only.
#pragma once

#include <functional>

#include "engine/async/Promise.h"
#include "social/ads/MoPubAdState.h"

namespace corvalin {

class IMoPubNativeAdPresentation {
public:
    virtual ~IMoPubNativeAdPresentation() = default;

    // `cancelled` is tested on the main thread, at once and then once per frame, until the advert
    // has ended or the caller no longer wants it; see MoPubNativeAdPresentationBase::ShowAd.
    virtual engine::Promise<MoPubAdState> ShowAd(std::function<bool()> cancelled) = 0;

    // The caller's object and its cancellation test: the test is asked about `state`.
    template <typename TState>
    engine::Promise<MoPubAdState> ShowAd(TState state, std::function<bool(const TState&)> cancellationPredicate) {
        return ShowAd(std::function<bool()>(
            [state = std::move(state), predicate = std::move(cancellationPredicate)] { return predicate(state); }));
    }
};

}  // namespace corvalin
