// The advert card: title, text and call-to-action labels, the main picture, the advertiser's icon
// and the privacy icon, the button that follows the advert, and the two countdown labels (until the
// close button shows, until the card closes). Pictures load only from http(s) addresses; one that
// fails keeps the texture its image had (black after an earlier card). Pictures still loading when
// the card is unbound are stopped, so they cannot land on the next advert.
// Scene component, main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "social/ads/INativeAdView.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class NativeAdView : public engine::Component, public INativeAdView {
public:
    // At or below this many seconds a countdown label is hidden.
    static constexpr float HIDDEN_AT_SECONDS = 0.0001f;

    struct SceneValues {
        engine::ui::Text* titleText = nullptr;
        engine::ui::Text* adTextText = nullptr;
        engine::ui::Text* callToActionText = nullptr;  // may be absent
        engine::ui::RawImage* mainImage = nullptr;
        engine::ui::RawImage* iconImage = nullptr;
        engine::ui::RawImage* privacyInformationIconImage = nullptr;
        VRButton* navigationButton = nullptr;
        engine::ui::Text* adClosingButtonSecondsRemainText = nullptr;
        engine::ui::Text* adClosingSecondsRemainText = nullptr;
    };

    NativeAdView() = default;
    explicit NativeAdView(const SceneValues& values);
    NativeAdView(const NativeAdView& other);

    engine::ui::Text* TitleText() const override { return _titleText.get(); }
    engine::ui::Text* AdTextText() const override { return _adTextText.get(); }
    engine::ui::Text* CallToActionText() const override { return _callToActionText.get(); }
    engine::ui::RawImage* MainImage() const override { return _mainImage.get(); }
    engine::ui::RawImage* IconImage() const override { return _iconImage.get(); }
    engine::ui::RawImage* PrivacyInformationIconImage() const override { return _privacyInformationIconImage.get(); }
    VRButton* NavigationButton() const override { return _navigationButton.get(); }

    engine::Promise<> Bind(const MoPubAdData& data, std::function<void()> clickHandler) override;
    void Unbind() override;
    // n is the whole number nearest to `secondsRemain`, halves to the even one (4.5 and 3.5 both
    // give 4). HideAdView empties the close-button countdown and writes "Ad will be closed in n
    // seconds"; ShowClosingButton writes "Ad could be closed in n seconds"; any other value throws
    // an argument-out-of-range error naming "desiredAdStateChange".
    void NotifySecondsRemain(MoPubAdStateChange desiredAdStateChange, float secondsRemain) override;

    static int RoundHalfToEven(float seconds);

    const MoPubAdData& data() const { return _data; }
    engine::ui::Text* adClosingButtonSecondsRemainText() const { return _adClosingButtonSecondsRemainText.get(); }
    engine::ui::Text* adClosingSecondsRemainText() const { return _adClosingSecondsRemainText.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::array<engine::ui::RawImage*, 3> Images() const;
    void StopLoading();

    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _adTextText;
    engine::Ref<engine::ui::Text> _callToActionText;
    engine::Ref<engine::ui::RawImage> _mainImage;
    engine::Ref<engine::ui::RawImage> _iconImage;
    engine::Ref<engine::ui::RawImage> _privacyInformationIconImage;
    engine::Ref<VRButton> _navigationButton;
    engine::Ref<engine::ui::Text> _adClosingButtonSecondsRemainText;
    engine::Ref<engine::ui::Text> _adClosingSecondsRemainText;
    engine::Color _transparentColor{1, 1, 1, 0};
    engine::Color _opaqueColor{1, 1, 1, 1};
    MoPubAdData _data;
    std::array<engine::RoutineHandle, 3> _loading;
};

}  // namespace corvalin
