// The scene of the advert card before a video: the card "NativeAdView" (main picture on top, icon
// and title beside each other under it, the text, the call-to-action button that follows the
// advert, the privacy icon in its corner and the two countdown labels) and its close button
// "NativeAdCloseButton" beside the card. Both start hidden; the card's presentation shows them.
// The player window's scene places it under its own object. Main thread only.
#pragma once

#include "engine/kernel/Transform.h"

namespace corvalin {

class NativeAdView;
class VRButton;

struct NativeAdCard {
    NativeAdView* view = nullptr;
    VRButton* closeButton = nullptr;
};

class NativeAdViewBuilder {
public:
    static constexpr float CARD_WIDTH = 3.2f;
    static constexpr float CARD_HEIGHT = 2.6f;

    static NativeAdCard Build(engine::Transform* parent);
};

}  // namespace corvalin
