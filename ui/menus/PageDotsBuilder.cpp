/*
 * Assembles the row in code: the dots and arrows are created first and collected in the scene
 * values, then VRPages is added with those values, and the arrow clicks are wired to it last, once
 * there is a component to call.
 */
#include "ui/menus/PageDotsBuilder.h"

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace corvalin {

namespace {

constexpr float ARROW_SIZE = 0.3f;

// Precondition: the object was created with an engine::RectTransform, as those here are; the cast
// is not checked.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

VRButton* Arrow(engine::Transform* parent, const char* name, float x) {
    engine::GameObject* arrow = engine::GameObject::Create<engine::RectTransform>(name, parent);
    RectOf(arrow)->SetSizeDelta({ARROW_SIZE, ARROW_SIZE});
    RectOf(arrow)->SetAnchoredPosition({x, 0});
    arrow->AddComponent<engine::BoxCollider>()->SetSize({ARROW_SIZE, ARROW_SIZE, 0.05f});
    arrow->AddComponent<engine::ui::Image>();
    return arrow->AddComponent<VRButton>();
}

}  // namespace

VRPages* PageDotsBuilder::Build(engine::Transform* parent, int dots, float rowWidth, float y) {
    using engine::GameObject;
    GameObject* row = GameObject::Create<engine::RectTransform>("Pages", parent);
    RectOf(row)->SetAnchoredPosition({0, y});
    VRPages::SceneValues values;
    for (int i = 0; i < dots; ++i) {
        GameObject* dot = GameObject::Create<engine::RectTransform>("Dot" + std::to_string(i), row->transform());
        RectOf(dot)->SetSizeDelta({0.05f, 0.05f});
        // Centred on the row: 4 dots get x = -0.15, -0.05, 0.05 and 0.15, and a single dot sits at
        // 0.
        RectOf(dot)->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(dots - 1) / 2) * 0.1f, 0});
        values.dotImages.push_back(dot->AddComponent<engine::ui::Image>());
    }
    values.leftButton = Arrow(row->transform(), "PrevPage", -rowWidth / 2);
    values.rightButton = Arrow(row->transform(), "NextPage", rowWidth / 2);
    auto* pages = row->AddComponent<VRPages>(values);
    // The listeners hold a checked handle, not the raw pointer, so a click after the component is
    // gone does nothing.
    engine::Ref<VRPages> self(pages);
    values.leftButton->OnButtonClick.AddPersistentListener([self] {
        if (self) self->PrevPage();
    });
    values.rightButton->OnButtonClick.AddPersistentListener([self] {
        if (self) self->NextPage();
    });
    return pages;
}

}  // namespace corvalin
