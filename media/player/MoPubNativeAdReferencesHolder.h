// The player window's advert card as set up with its scene: the card's view and its close button.
// Either may be absent; without a view the player shows no advert. Main thread only.
#pragma once

namespace corvalin {

class NativeAdView;
class VRButton;

struct MoPubNativeAdReferencesHolder {
    VRButton* CloseButton = nullptr;
    NativeAdView* AdView = nullptr;
};

}  // namespace corvalin
