/*
 * Assembles a tutorial overlay as scene objects and hands them to a view component. The buttons
 * and the modal reach the view through SceneValues, the pages through a TutorialPages catalogue,
 * so the view is added last, when both are filled.
 */
#include "ui/menus/TutorialOverlayBuilder.h"

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/TutorialPages.h"
#include "ui/widgets/CanvasGroupDisabler.h"
#include "ui/widgets/ModalView.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

namespace {

using engine::GameObject;
using engine::RectTransform;

GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                  engine::Vector2 at = {0, 0}) {
    GameObject* child = GameObject::Create<RectTransform>(name, parent);
    static_cast<RectTransform*>(child->transform())->SetSizeDelta(size);
    static_cast<RectTransform*>(child->transform())->SetAnchoredPosition(at);
    return child;
}

}  // namespace

SimpleTutorialView* TutorialOverlayBuilder::Build(engine::Transform* window, float size,
                                                  const std::vector<TutorialType>& types) {
    GameObject* overlay = Child("Tutorial", window, {size, size});
    overlay->AddComponent<engine::CanvasGroup>();
    // Fields not set below keep their defaults; with no Next image, for instance, UpdatePage
    // returns at once.
    TutorialView::SceneValues values;
    values.tutorialModalView = overlay->AddComponent<ModalView>(overlay, std::vector<engine::Ref<CanvasGroupDisabler>>{});
    // Each button is offset by half the side: for size 2, Next is at (1, -1) and Close at (1, 1).
    values.nextButton = Child("Next", overlay->transform(), {0.3f, 0.3f}, {size / 2, -size / 2})->AddComponent<VRButton>();
    values.closeButton = Child("Close", overlay->transform(), {0.3f, 0.3f}, {size / 2, size / 2})->AddComponent<VRButton>();
    // The store stays inactive and its pages serve as originals; the view shows copies made under
    // its own object.
    GameObject* store = Child("Pages", overlay->transform(), {0, 0});
    store->SetActive(false);
    std::vector<TutorialPageInfo> pages;
    for (TutorialType type : types) {
        // The enum's number goes into the name, so Keyboard gives "Page5".
        GameObject* page = Child("Page" + std::to_string(static_cast<int>(type)), store->transform(), {size, size});
        page->SetActive(false);
        pages.push_back({page->AddComponent<engine::CanvasGroup>(), type});
    }
    overlay->SetActive(false);
    return overlay->AddComponent<SimpleTutorialView>(values, TutorialPages(std::move(pages)));
}

}  // namespace corvalin
