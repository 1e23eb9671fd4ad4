// Builds the player's advert card: `builder.WithCloseButton(button).BuildWithView(view)`.
// Main thread only.
#pragma once

#include <memory>

#include "social/ads/MoPubNativeAdPresentation.h"

namespace corvalin {

// Collects the optional close button before the card's presentation is made. BuildWithView leaves
// the builder unchanged, so one builder can serve several views; without WithCloseButton the
// presentation receives a null button.
class MoPubNativeAdPresentationBuilder {
public:
    MoPubNativeAdPresentationBuilder& WithCloseButton(VRButton* closeButton) {
        _closeButton = closeButton;
        return *this;
    }

    template <typename TView>
    std::shared_ptr<MoPubNativeAdPresentation<TView>> BuildWithView(TView* view) const {
        return std::make_shared<MoPubNativeAdPresentation<TView>>(view, _closeButton);
    }

private:
    VRButton* _closeButton = nullptr;
};

}  // namespace corvalin
