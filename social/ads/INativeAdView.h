// The advert card's view as its presentation drives it. Scene component side, main thread only.
#pragma once

#include <functional>

#include "engine/async/Promise.h"
#include "social/ads/MoPubAdData.h"
#include "social/ads/MoPubAdStateChange.h"

namespace engine::ui {
class RawImage;
class Text;
}  // namespace engine::ui

namespace corvalin {

class VRButton;

class INativeAdView {
public:
    virtual ~INativeAdView() = default;

    virtual engine::ui::Text* TitleText() const = 0;
    virtual engine::ui::Text* AdTextText() const = 0;
    // Null when the card has no call-to-action label.
    virtual engine::ui::Text* CallToActionText() const = 0;
    virtual engine::ui::RawImage* MainImage() const = 0;
    virtual engine::ui::RawImage* IconImage() const = 0;
    virtual engine::ui::RawImage* PrivacyInformationIconImage() const = 0;
    // The button that follows the advert.
    virtual VRButton* NavigationButton() const = 0;

    // Shows the advert's texts, starts its three pictures and adds `clickHandler` to the navigation
    // button; resolves once all three pictures have ended, however each ended.
    virtual engine::Promise<> Bind(const MoPubAdData& data, std::function<void()> clickHandler) = 0;
    // Back to an empty, transparent card without click handlers.
    virtual void Unbind() = 0;
    // Shows the whole seconds left of one countdown (its label hidden at 0).
    virtual void NotifySecondsRemain(MoPubAdStateChange desiredAdStateChange, float secondsRemain) = 0;
};

}  // namespace corvalin
