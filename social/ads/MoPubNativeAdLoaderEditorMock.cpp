/*
 * Builds one fixed advert and gives each caller a fresh copy inside an already resolved promise,
 * so code chained on AcquireAd takes its success path with no plug-in, buffer or wait behind it.
 */
#include "social/ads/MoPubNativeAdLoaderEditorMock.h"

namespace corvalin {

MoPubAdData MoPubNativeAdLoaderEditorMock::Placeholder() {
    MoPubAdData data;
    data.mainImageUrl = "https://example.invalid/advert/main.png";
    data.iconImageUrl = "https://example.invalid/advert/icon.png";
    data.clickDestinationUrl = "https://example.invalid/advert";
    data.callToAction = "Learn more";
    data.title = "Placeholder advert";
    data.text = "An advert shown where no advert plug-in runs.";
    data.starRating = "null";
    data.privacyInformationIconClickThroughUrl = "null";
    data.privacyInformationIconImageUrl = "null";
    return data;
}

engine::Promise<IMoPubNativeAdLoader::AdPair> MoPubNativeAdLoaderEditorMock::AcquireAd() {
    return engine::Promise<AdPair>::Resolved({MoPubAdState::AdLoaded, Placeholder()});
}

}  // namespace corvalin
