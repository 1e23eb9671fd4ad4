// The advert card over a view of type TAdView: a scene component that implements INativeAdView.
// See MoPubNativeAdPresentationBase. Main thread only.
#pragma once

#include <type_traits>

#include "engine/kernel/Component.h"
#include "social/ads/MoPubNativeAdPresentationBase.h"

namespace corvalin {

template <typename TAdView>
class MoPubNativeAdPresentation final : public MoPubNativeAdPresentationBase {
    static_assert(std::is_base_of_v<INativeAdView, TAdView> && std::is_base_of_v<engine::Component, TAdView>,
                  "the card's view is a scene component implementing INativeAdView");

public:
    // Takes the close button over (its click handlers replaced, hidden) and hides the view's object.
    MoPubNativeAdPresentation(TAdView* view, VRButton* closeButton)
        : MoPubNativeAdPresentationBase(view ? view->gameObject() : nullptr, closeButton), _adView(view) {}

    TAdView* view() const { return _adView.get(); }

protected:
    INativeAdView* AdView() const override { return _adView.get(); }

private:
    engine::Ref<TAdView> _adView;
};

}  // namespace corvalin
