/*
 * Builds the overlay from the outside in: the modal view and its two buttons, then a store holding
 * the pages, and last the SimpleTutorialView that receives them all. Sizes and corner positions
 * derive from the one side length given, and the pages keep the order of the given types.
 */
#include "ui/scenes/TutorialOverlayBuilder.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/TutorialPages.h"
#include "ui/widgets/CanvasGroupDisabler.h"
#include "ui/widgets/ModalView.h"

namespace corvalin {

namespace {

engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 at = {0, 0}) {
    engine::GameObject* child = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(child->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return child;
}

}  // namespace

SimpleTutorialView* BuildTutorialOverlay(engine::GameObject* window, float size, const std::vector<TutorialType>& types) {
    engine::GameObject* overlay = Child(TUTORIAL_OVERLAY, window->transform(), {size, size});
    overlay->AddComponent<engine::CanvasGroup>();
    TutorialView::SceneValues values;
    values.tutorialModalView = overlay->AddComponent<ModalView>(overlay, std::vector<engine::Ref<CanvasGroupDisabler>>{});
    // The buttons are centred on the overlay's right-hand corners: with a size of 2, Next is at
    // (1, -1) and Close at (1, 1).
    values.nextButton = Child("Next", overlay->transform(), {0.3f, 0.3f}, {size / 2, -size / 2})->AddComponent<VRButton>();
    values.closeButton = Child("Close", overlay->transform(), {0.3f, 0.3f}, {size / 2, size / 2})->AddComponent<VRButton>();
    engine::GameObject* store = Child("Pages", overlay->transform(), {0, 0});
    // Both the store and its pages are inactive, so activating a page is not enough to show it
    // while it stays in here.
    store->SetActive(false);
    std::vector<TutorialPageInfo> pages;
    for (TutorialType type : types) {
        // Named by the type's number, so a type listed twice gives two pages of the same name.
        engine::GameObject* page = Child("Page" + std::to_string(static_cast<int>(type)), store->transform(), {size, size});
        page->SetActive(false);
        pages.push_back({page->AddComponent<engine::CanvasGroup>(), type});
    }
    overlay->SetActive(false);
    return overlay->AddComponent<SimpleTutorialView>(values, TutorialPages(std::move(pages)));
}

}  // namespace corvalin
