/*
 * Builds the small parts from which the photo screens are put together. Rect is the base of the
 * flat widgets: it makes a named object with a size and a position, and Button, Label, Thumbnail
 * and ProgressBar add their components to it. BuildListParts and ControlsPane combine these
 * widgets under plain Anchor objects and return pointers to what they made, so that the calling
 * window can wire them up. Positions are local to the parent, so moving an anchor moves everything
 * below it.
 */
#include "gallery/photo/PhotoSceneParts.h"

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace corvalin::photo_scene {

namespace {

engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition,
                            engine::Vector2 size) {
    // Creating the object with a RectTransform as its transform is what makes the static_cast on
    // the next line valid; a plain Create would not do here.
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetSizeDelta(size);
    rect->SetLocalPosition(localPosition);
    return rect;
}

}  // namespace

engine::Transform* Anchor(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition) {
    engine::GameObject* anchor = engine::GameObject::Create(name, parent);
    anchor->transform()->SetLocalPosition(localPosition);
    return anchor->transform();
}

VRButton* Button(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition, float size) {
    engine::RectTransform* rect = Rect(parent, name, localPosition, {size, size});
    // The rect itself is flat, so the collider gets a small depth of 0.05 around the same square.
    rect->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({size, size, 0.05f});
    rect->gameObject()->AddComponent<engine::ui::Image>();
    return rect->gameObject()->AddComponent<VRButton>();
}

engine::ui::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition) {
    return Rect(parent, name, localPosition, {0.6f, 0.08f})->gameObject()->AddComponent<engine::ui::Text>();
}

engine::ui::RawImage* Thumbnail(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition) {
    return Rect(parent, name, localPosition, {0.5f, 0.3f})->gameObject()->AddComponent<engine::ui::RawImage>();
}

VRProgressBar* ProgressBar(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition) {
    engine::RectTransform* bar = Rect(parent, name, localPosition, {1.2f, 0.06f});
    // The handle is a child of the bar, as high as the bar but with zero width at first. It has to
    // exist before VRProgressBar is added, since that takes both rects.
    engine::RectTransform* handle = Rect(bar, "Handle", {0, 0, 0}, {0, 0.06f});
    bar->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.06f, 0.05f});
    return bar->gameObject()->AddComponent<VRProgressBar>(bar, handle);
}

ListParts BuildListParts(engine::Transform* window) {
    ListParts parts;
    engine::RectTransform* holder = Rect(window, "Entries", {0, 0.2f, 0}, {2.1f, 2.1f});
    auto* grid = holder->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    // Three cells of 0.6 and two gaps of 0.1 take 2.0 of the holder's 2.1, so a 3 x 3 page fits in
    // both directions. When changing the cell size, spacing or column count, check this sum again.
    grid->SetCellSize({0.6f, 0.6f});
    grid->SetSpacing({0.1f, 0.1f});
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    parts.holder = holder->gameObject();
    parts.canvasGroup = holder->gameObject()->AddComponent<engine::CanvasGroup>();

    engine::Transform* dots = Anchor(window, "Pages", {0, -0.95f, 0});
    VRPages::SceneValues pages;
    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 centres the five dots on the anchor: i = 0 lands at -0.2, i = 2 at 0 and i
        // = 4 at 0.2. With another number of dots, the 2 must become half of the last index.
        engine::RectTransform* dot =
            Rect(dots, "Dot" + std::to_string(i), {(static_cast<float>(i) - 2) * 0.1f, 0, 0}, {0.05f, 0.05f});
        pages.dotImages.push_back(dot->gameObject()->AddComponent<engine::ui::Image>());
    }
    // The arrows reach from 1.0 to 1.2 on either side of the centre, well clear of the outermost
    // dots, which end at 0.225.
    pages.leftButton = Button(dots, "PrevPage", {-1.1f, 0, 0}, 0.2f);
    pages.rightButton = Button(dots, "NextPage", {1.1f, 0, 0}, 0.2f);
    // VRPages receives the values at construction, so the dots and both arrows must be in them by
    // now. The click listeners come afterwards because they need the finished component.
    parts.pages = dots->gameObject()->AddComponent<VRPages>(pages);
    // The listeners hold a Ref and test it on each click, so a click after the pages component is
    // gone does nothing.
    engine::Ref<VRPages> self(parts.pages);
    pages.leftButton->OnButtonClick.AddPersistentListener([self] {
        if (self) self->PrevPage();
    });
    pages.rightButton->OnButtonClick.AddPersistentListener([self] {
        if (self) self->NextPage();
    });

    // The error text is a child of this inactive object, so it stays hidden until the holder is
    // activated.
    engine::GameObject* error = engine::GameObject::Create("Error", window);
    error->SetActive(false);
    parts.errorHandlingSettings.ErrorDataHolder = error;
    parts.errorHandlingSettings.ErrorText = Label(error->transform(), "ErrorText", {0, 0, 0});
    parts.bottomPanelTransform = Anchor(window, "BottomPanel", {0, -1.3f, 0});
    return parts;
}

PhotoViewerControlsPane ControlsPane(engine::Transform* parent) {
    // The row sits 1.5 along z from its parent. Its buttons are 0.2 wide and 0.4 apart, which
    // leaves gaps of 0.2 between them.
    engine::Transform* row = Anchor(parent, "Buttons", {0, -0.8f, 1.5f});
    PhotoViewerControlsPane pane;
    pane.PrevButton = Button(row, "PrevButton", {-0.4f, 0, 0}, 0.2f);
    pane.SwitchViewModeButton = Button(row, "SwitchViewModeButton", {0, 0, 0}, 0.2f);
    pane.NextButton = Button(row, "NextButton", {0.4f, 0, 0}, 0.2f);
    return pane;
}

}  // namespace corvalin::photo_scene
