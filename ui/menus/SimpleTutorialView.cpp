/*
 * Copies the asked-for pages under this object before the base class starts a run, and destroys
 * the copies after the base class has ended it.
 */
#include "ui/menus/SimpleTutorialView.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

void SimpleTutorialView::OpenWith(const std::vector<engine::CanvasGroup*>& set) {
    _pages.clear();
    for (engine::CanvasGroup* page : set) {
        engine::GameObject* copy = engine::GameObject::Instantiate(page->gameObject(), transform());
        _pages.emplace_back(copy->GetComponent<engine::CanvasGroup>());
    }
    // The run reads Pages() while it starts, so the copies must be in place by now.
    Open();
}

std::vector<engine::CanvasGroup*> SimpleTutorialView::Pages() {
    std::vector<engine::CanvasGroup*> pages;
    for (const auto& page : _pages) pages.push_back(page.get());
    return pages;
}

void SimpleTutorialView::Close() {
    TutorialView::Close();
    for (const auto& page : _pages) {
        if (page) engine::Object::Destroy(page->gameObject());
    }
    _pages.clear();
}

}  // namespace corvalin
