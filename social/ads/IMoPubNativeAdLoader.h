// What the advert card needs of the advert source: a warm-up, one advert at a time, and the
// reports of what became of it (by the advert's index). Main thread only.
#pragma once

#include <utility>

#include "engine/async/Promise.h"
#include "social/ads/MoPubAdData.h"
#include "social/ads/MoPubAdState.h"

namespace corvalin {

class IMoPubNativeAdLoader {
public:
    // The loader's state when the advert arrived, and the advert.
    using AdPair = std::pair<MoPubAdState, MoPubAdData>;

    virtual ~IMoPubNativeAdLoader() = default;

    virtual void WarmUp() = 0;
    virtual engine::Promise<AdPair> AcquireAd() = 0;
    virtual void OnClickAd(const MoPubAdData& data) = 0;
    virtual void OnImpressionAd(const MoPubAdData& data) = 0;
    virtual void OnCloseAd(const MoPubAdData& data) = 0;
};

}  // namespace corvalin
