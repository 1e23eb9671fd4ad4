/*
 * Creates the card's objects in code and passes their pointers to NativeAdView through
 * SceneValues. Small helpers stack on Rect, which makes an object with a size and a local
 * position; Build places the main parts by fractions of the card's width and height. Card and
 * close button are siblings under the given parent, and both are returned switched off.
 */
#include "social/ads/NativeAdViewBuilder.h"

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/ads/NativeAdView.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

constexpr float FONT_SIZE = 0.14f;
constexpr engine::Color TRANSPARENT{1, 1, 1, 0};

GameObject* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    GameObject* object = GameObject::Create<RectTransform>(name, parent);
    // The cast holds because Create was asked for a RectTransform just above.
    static_cast<RectTransform*>(object->transform())->SetSizeDelta(size);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition,
                        float fontSize = FONT_SIZE) {
    auto* label = Rect(name, parent, size, localPosition)->AddComponent<engine::ui::Text>();
    label->SetFontSize(fontSize);
    return label;
}

engine::ui::RawImage* Picture(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    auto* image = Rect(name, parent, size, localPosition)->AddComponent<engine::ui::RawImage>();
    // Without a texture an opaque picture would show as a plain block; NativeAdView::Bind raises
    // the alpha once its loads are done.
    image->SetColor(TRANSPARENT);
    return image;
}

// A button the gaze can click, with an optional caption label.
VRButton* Button(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition,
                 engine::ui::Text** caption = nullptr) {
    GameObject* object = Rect(name, parent, size, localPosition);
    // A thin box as wide and high as the button gives the gaze something to hit.
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    engine::ui::Text* label = Label("Text", object->transform(), size, {});
    if (caption) *caption = label;
    return object->AddComponent<VRButton>();
}

}  // namespace

NativeAdCard NativeAdViewBuilder::Build(engine::Transform* parent) {
    const float w = CARD_WIDTH, h = CARD_HEIGHT;
    GameObject* card = Rect("NativeAdView", parent, {w, h}, {});
    engine::Transform* at = card->transform();
    NativeAdView::SceneValues values;
    // With a card width of 3.2 the picture is 3.2 * 9 / 16 * 0.6 = 1.08 high, 60% of a full 16:9
    // frame.
    values.mainImage = Picture("MainImage", at, {w, w * 9 / 16 * 0.6f}, {0, h * 0.22f, 0});
    values.iconImage = Picture("IconImage", at, {0.3f, 0.3f}, {-w * 0.42f, -h * 0.12f, 0});
    values.titleText = Label("TitleText", at, {w * 0.75f, 0.3f}, {w * 0.08f, -h * 0.12f, 0}, FONT_SIZE * 1.4f);
    values.adTextText = Label("AdTextText", at, {w * 0.95f, 0.35f}, {0, -h * 0.25f, 0});
    values.navigationButton =
        Button("CallToActionButton", at, {w * 0.4f, 0.25f}, {0, -h * 0.38f, 0}, &values.callToActionText);
    values.privacyInformationIconImage = Picture("PrivacyInformationIconImage", at, {0.12f, 0.12f},
                                                 {w * 0.45f, h * 0.45f, 0});
    // Both countdowns sit on the same spot, so only one may be visible at a time; NativeAdView
    // empties the close-button one when it writes the closing one.
    values.adClosingButtonSecondsRemainText =
        Label("AdClosingButtonSecondsRemainText", at, {w, 0.2f}, {0, -h * 0.47f, 0}, FONT_SIZE * 0.8f);
    values.adClosingSecondsRemainText =
        Label("AdClosingSecondsRemainText", at, {w, 0.2f}, {0, -h * 0.47f, 0}, FONT_SIZE * 0.8f);
    values.adClosingButtonSecondsRemainText->SetAlpha(0.0f);
    values.adClosingSecondsRemainText->SetAlpha(0.0f);
    NativeAdCard made;
    made.view = card->AddComponent<NativeAdView>(values);
    engine::ui::Text* closeCaption = nullptr;
    // x is 1.6 + 0.25 = 1.85, so a 0.3 wide button centred there begins at 1.7, just outside the
    // card's edge at 1.6. As a child of parent it is not hidden with the card and needs its own
    // SetActive.
    made.closeButton = Button("NativeAdCloseButton", parent, {0.3f, 0.3f}, {w / 2 + 0.25f, h / 2 - 0.15f, 0},
                              &closeCaption);
    closeCaption->SetText("X");
    made.closeButton->gameObject()->SetActive(false);
    card->SetActive(false);
    return made;
}

}  // namespace corvalin
