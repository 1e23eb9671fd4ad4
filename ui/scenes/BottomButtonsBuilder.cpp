/*
 * Produces what the bottom panels are made from: a constant table becomes a list of shared button
 * assets with blank sprites, and one button hierarchy is assembled as the template. Both go into
 * the BottomButtons component on a new root object. The sprite helper also serves other builders;
 * its textures all have the same pixel size, and the pixel density alone decides how large a
 * sprite is in the world.
 */
#include "ui/scenes/BottomButtonsBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/BottomButtonComponent.h"

namespace corvalin {
namespace {

// One row per button type; name ends up only in the sprite names, while textKey becomes the
// asset's TextKey.
struct AssetEntry {
    BottomButtonType type;
    const char* name;
    const char* textKey;
};

// A type without a row here gets no asset. The Back row, for example, gives the sprites
// bottom_back_normal and bottom_back_hover and the text key bottom_back.
constexpr AssetEntry ASSETS[] = {
    {BottomButtonType::Back, "back", "bottom_back"},
    {BottomButtonType::Profile, "profile", "bottom_profile"},
    {BottomButtonType::Login, "login", "bottom_login"},
    {BottomButtonType::Home, "home", "bottom_home"},
    {BottomButtonType::Desktop, "desktop", "bottom_desktop"},
    {BottomButtonType::Mobile, "mobile", "bottom_mobile"},
    {BottomButtonType::Settings, "settings", "bottom_settings"},
    {BottomButtonType::Tutorial, "tutorial", "bottom_tutorial"},
    {BottomButtonType::Add, "add", "bottom_add"},
    {BottomButtonType::Recenter, "recenter", "bottom_recenter"},
    {BottomButtonType::Hide, "hide", "bottom_hide"},
};

constexpr int ICON_PIXELS = 64;

std::shared_ptr<engine::Sprite> Icon(const std::string& name) { return PlaceholderSprite(name, BOTTOM_BUTTON_SIZE); }

std::vector<std::shared_ptr<BottomButton>> MakeAssets() {
    std::vector<std::shared_ptr<BottomButton>> assets;
    for (const AssetEntry& entry : ASSETS) {
        auto asset = std::make_shared<BottomButton>();
        asset->NormalSprite = Icon(std::string("bottom_") + entry.name + "_normal");
        asset->HoverSprite = Icon(std::string("bottom_") + entry.name + "_hover");
        asset->TextKey = entry.textKey;
        asset->Type = entry.type;
        assets.push_back(std::move(asset));
    }
    return assets;
}

// The cast is unchecked, so pass only objects created with a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

BottomButtonComponent* MakeTemplate(engine::Transform* holder) {
    using engine::GameObject;
    using engine::RectTransform;
    const engine::Vector2 size(BOTTOM_BUTTON_SIZE, BOTTOM_BUTTON_SIZE);
    GameObject* button = GameObject::Create<RectTransform>("BottomButton", holder);
    RectOf(button)->SetSizeDelta(size);
    button->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(size.x, size.y, 0.05f));

    GameObject* picture = GameObject::Create<RectTransform>("Image", button->transform());
    RectOf(picture)->SetSizeDelta(size);
    auto* image = picture->AddComponent<engine::ui::Image>();

    GameObject* caption = GameObject::Create<RectTransform>("Text", button->transform());
    RectOf(caption)->SetSizeDelta({BOTTOM_BUTTON_SIZE * 2, BOTTOM_BUTTON_SIZE / 3});
    // 0.8 * 0.7 moves the caption down by 0.56, past the square's lower edge at 0.4. Its height is
    // 0.8 / 3, about 0.27, so with a centred pivot its top lies roughly 0.03 below the picture.
    RectOf(caption)->SetAnchoredPosition({0, -BOTTOM_BUTTON_SIZE * 0.7f});
    auto* text = caption->AddComponent<engine::ui::Text>();
    text->SetFontSize(BOTTOM_BUTTON_SIZE / 4);

    return button->AddComponent<BottomButtonComponent>(image, text);
}

}  // namespace

// worldSize is a divisor and must not be zero. For 0.8 the density is 64 / 0.8 = 80 pixels per
// unit, and 64 pixels at that density span 0.8 units again.
std::shared_ptr<engine::Sprite> PlaceholderSprite(const std::string& name, float worldSize) {
    auto texture = engine::Texture2D::Create(ICON_PIXELS, ICON_PIXELS);
    texture->SetName(name);
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, ICON_PIXELS, ICON_PIXELS), {0.5f, 0.5f},
                                         ICON_PIXELS / worldSize);
    sprite->SetName(name);
    return sprite;
}

BottomButtons* BuildBottomButtons(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(BOTTOM_BUTTONS, parent);
    engine::GameObject* holder = engine::GameObject::Create("Templates", root->transform());
    // Switched off before the template is made under it, so the template's components are added
    // while it is already inactive in the hierarchy.
    holder->SetActive(false);
    BottomButtonComponent* buttonTemplate = MakeTemplate(holder->transform());
    return root->AddComponent<BottomButtons>(MakeAssets(), buttonTemplate);
}

}  // namespace corvalin
