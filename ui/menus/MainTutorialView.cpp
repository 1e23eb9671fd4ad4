/*
 * Keeps two page sets as engine handles and turns one of them into a plain list on each call of
 * Pages, asking ControllerUsageInteraction anew and caching nothing.
 */
#include "ui/menus/MainTutorialView.h"

#include "ui/input/Interactions.h"

namespace corvalin {

MainTutorialView::MainTutorialView(const SceneValues& values, std::vector<engine::CanvasGroup*> autoClickPages,
                                   std::vector<engine::CanvasGroup*> controllerPages)
    : TutorialView(values),
      _autoClickPages(autoClickPages.begin(), autoClickPages.end()),
      _controllerPages(controllerPages.begin(), controllerPages.end()) {}

std::vector<engine::CanvasGroup*> MainTutorialView::Pages() {
    const auto& set = ControllerUsageInteraction::ControllerUsed() ? _controllerPages : _autoClickPages;
    std::vector<engine::CanvasGroup*> pages;
    // A handle that reads as null goes in as a null entry, so the list keeps the length of its
    // set.
    for (const auto& page : set) pages.push_back(page.get());
    return pages;
}

void MainTutorialView::RemapReferences(const engine::CloneMap& map) {
    TutorialView::RemapReferences(map);
    map.RemapAll(_autoClickPages);
    map.RemapAll(_controllerPages);
}

}  // namespace corvalin
