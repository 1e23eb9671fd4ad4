// An advert source for runs without the Java side: it warms up and reports nothing, and every
// AcquireAd resolves at once with (AdLoaded, Placeholder()). Nothing in the app selects it; a
// demo or a test may register it in the loader's place. Main thread only.
#pragma once

#include "social/ads/IMoPubNativeAdLoader.h"

namespace corvalin {

class MoPubNativeAdLoaderEditorMock : public IMoPubNativeAdLoader {
public:
    // Placeholder texts and example.invalid addresses (which no request can reach); its star
    // rating and both privacy fields hold the text "null".
    static MoPubAdData Placeholder();

    void WarmUp() override {}
    engine::Promise<AdPair> AcquireAd() override;
    void OnClickAd(const MoPubAdData&) override {}
    void OnImpressionAd(const MoPubAdData&) override {}
    void OnCloseAd(const MoPubAdData&) override {}
};

}  // namespace corvalin
