/*
 * Fills the card's labels and pictures from one advert's data, and empties them again for the
 * next. Bind starts three texture loads and keeps their handles in _loading; its promise
 * continuation turns the pictures opaque. Unbind stops those loads, hands the textures back under
 * the addresses remembered in _data and makes the pictures transparent, so it belongs between one
 * Bind and the next. NotifySecondsRemain works apart from both and writes only to the countdown
 * labels.
 */
#include "social/ads/NativeAdView.h"

#include <cmath>

#include "core/async/AsyncManager.h"
#include "core/util/ArgumentOutOfRangeError.h"
#include "core/util/TextureExtensions.h"
#include "engine/render/Texture2D.h"

namespace corvalin {

NativeAdView::NativeAdView(const SceneValues& values)
    : _titleText(values.titleText),
      _adTextText(values.adTextText),
      _callToActionText(values.callToActionText),
      _mainImage(values.mainImage),
      _iconImage(values.iconImage),
      _privacyInformationIconImage(values.privacyInformationIconImage),
      _navigationButton(values.navigationButton),
      _adClosingButtonSecondsRemainText(values.adClosingButtonSecondsRemainText),
      _adClosingSecondsRemainText(values.adClosingSecondsRemainText) {}

// A copy shows no advert and loads nothing.
NativeAdView::NativeAdView(const NativeAdView& other)
    : engine::Component(other),
      INativeAdView(other),
      _titleText(other._titleText),
      _adTextText(other._adTextText),
      _callToActionText(other._callToActionText),
      _mainImage(other._mainImage),
      _iconImage(other._iconImage),
      _privacyInformationIconImage(other._privacyInformationIconImage),
      _navigationButton(other._navigationButton),
      _adClosingButtonSecondsRemainText(other._adClosingButtonSecondsRemainText),
      _adClosingSecondsRemainText(other._adClosingSecondsRemainText) {}

// The copy constructor takes over the source card's references; this step redirects them to the
// cloned objects, or the copy would write to the original's labels.
void NativeAdView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_titleText);
    map.Remap(_adTextText);
    map.Remap(_callToActionText);
    map.Remap(_mainImage);
    map.Remap(_iconImage);
    map.Remap(_privacyInformationIconImage);
    map.Remap(_navigationButton);
    map.Remap(_adClosingButtonSecondsRemainText);
    map.Remap(_adClosingSecondsRemainText);
}

// The order main, icon, privacy is shared with the address list in Bind and the slots of _loading;
// change one alone and a picture loads from another's address.
std::array<engine::ui::RawImage*, 3> NativeAdView::Images() const {
    return {_mainImage.get(), _iconImage.get(), _privacyInformationIconImage.get()};
}

void NativeAdView::StopLoading() {
    for (engine::RoutineHandle& loading : _loading) {
        // A routine stopped with the pump (at the end of the run) is done already.
        if (!loading.isDone()) AsyncManager::CancelRoutine(loading);
        loading = {};
    }
}

engine::Promise<> NativeAdView::Bind(const MoPubAdData& data, std::function<void()> clickHandler) {
    // Loads of an earlier advert end first, before their handles in _loading are overwritten.
    StopLoading();
    // Kept for Unbind, which needs the same three addresses to return the textures.
    _data = data;
    if (_titleText) _titleText->SetText(data.title);
    if (_adTextText) _adTextText->SetText(data.text);
    if (_callToActionText) _callToActionText->SetText(data.callToAction);
    const std::array<const std::string*, 3> urls = {&data.mainImageUrl, &data.iconImageUrl,
                                                    &data.privacyInformationIconImageUrl};
    const std::array<engine::ui::RawImage*, 3> images = Images();
    std::vector<engine::Promise<>> loads;
    for (std::size_t i = 0; i < images.size(); ++i) {
        _loading[i] = TextureExtensions::GoodOldLoadTexture(images[i], *urls[i]);
        loads.push_back(AsyncManager::YieldRoutine(_loading[i]));
    }
    if (_navigationButton && clickHandler) _navigationButton->OnButtonClick.AddListener(std::move(clickHandler));
    // The loads can outlast the card, so the continuation checks this reference before it touches
    // the images.
    engine::Ref<NativeAdView> self(this);
    return engine::Promise<>::All(std::move(loads)).Then([self] {
        if (!self) return;
        for (engine::ui::RawImage* image : self->Images()) {
            if (image) image->SetColor(self->_opaqueColor);
        }
    });
}

void NativeAdView::Unbind() {
    // Loads stop before the textures go back, so none can set a picture after the reset below.
    StopLoading();
    TextureExtensions::ReturnTextureToCache(_data.mainImageUrl);
    TextureExtensions::ReturnTextureToCache(_data.iconImageUrl);
    TextureExtensions::ReturnTextureToCache(_data.privacyInformationIconImageUrl);
    for (engine::ui::Text* label : {_titleText.get(), _adTextText.get(), _callToActionText.get()}) {
        if (label) label->SetText(std::string());
    }
    for (engine::ui::RawImage* image : Images()) {
        if (!image) continue;
        image->SetTexture(engine::Texture2D::blackTexture());
        image->SetColor(_transparentColor);
    }
    // Clears the button of all its listeners, so a click on the next advert cannot run this one's
    // handler; a listener added elsewhere goes too.
    if (_navigationButton) _navigationButton->OnButtonClick.RemoveAllListeners();
    for (engine::ui::Text* label : {_adClosingButtonSecondsRemainText.get(), _adClosingSecondsRemainText.get()}) {
        if (!label) continue;
        label->SetText(std::string());
        label->SetAlpha(0.0f);
    }
}

// Halving a half-way value moves it off the tie: 2.5 becomes 1.25, rounds to 1 and doubles to 2,
// while 5.5 becomes 2.75, rounds to 3 and doubles to 6. Other values use plain std::round.
int NativeAdView::RoundHalfToEven(float seconds) {
    const double value = seconds;
    const double nearest = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) return static_cast<int>(2.0 * std::round(value / 2.0));
    return static_cast<int>(nearest);
}

void NativeAdView::NotifySecondsRemain(MoPubAdStateChange desiredAdStateChange, float secondsRemain) {
    const std::string n = std::to_string(RoundHalfToEven(secondsRemain));
    engine::ui::Text* target = nullptr;
    std::string text;
    switch (desiredAdStateChange) {
        case MoPubAdStateChange::HideAdView:
            // Skipped once the text is empty, so repeated closing notices do not rewrite the
            // label.
            if (_adClosingButtonSecondsRemainText && !_adClosingButtonSecondsRemainText->text().empty()) {
                _adClosingButtonSecondsRemainText->SetText(std::string());
                _adClosingButtonSecondsRemainText->SetAlpha(0.0f);
            }
            target = _adClosingSecondsRemainText.get();
            text = "Ad will be closed in " + n + " seconds";
            break;
        case MoPubAdStateChange::ShowClosingButton:
            target = _adClosingButtonSecondsRemainText.get();
            text = "Ad could be closed in " + n + " seconds";
            break;
        default:
            throw ArgumentOutOfRangeError("desiredAdStateChange");
    }
    if (!target) return;
    target->SetText(std::move(text));
    // The threshold applies to the unrounded time: 0.3 seconds writes "0 seconds" and stays
    // visible, while 0 hides the label.
    target->SetAlpha(secondsRemain <= HIDDEN_AT_SECONDS ? 0.0f : 1.0f);
}

}  // namespace corvalin
