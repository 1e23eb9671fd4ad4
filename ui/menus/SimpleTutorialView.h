// The tutorial of the other windows: each run copies the pages of the set a window asks for under
// this object and works on the copies, so no run sees what an earlier one left; Close destroys them.
// Scene component, main thread only.
#pragma once

#include <vector>

#include "engine/kernel/Object.h"
#include "ui/menus/TutorialPages.h"
#include "ui/menus/TutorialView.h"

namespace corvalin {

class SimpleTutorialView : public TutorialView {
public:
    SimpleTutorialView(const SceneValues& values, TutorialPages tutorialPages)
        : TutorialView(values), _tutorialPages(std::move(tutorialPages)) {}
    // A copy has the catalogue and no page copies.
    SimpleTutorialView(const SimpleTutorialView& other) : TutorialView(other), _tutorialPages(other._tutorialPages) {}

    // Each throws engine::InvalidOperationException, before anything is shown, when the catalogue
    // lacks a page of the set.
    void OpenVideoTutorial() { OpenWith(_tutorialPages.VideoPages()); }
    void OpenBrowserTutorial() { OpenWith(_tutorialPages.BrowserPages()); }
    void OpenSimpleTutorial() { OpenWith(_tutorialPages.SimplePages()); }

    std::vector<engine::CanvasGroup*> Pages() override;
    void Close() override;

private:
    void OpenWith(const std::vector<engine::CanvasGroup*>& set);

    TutorialPages _tutorialPages;
    std::vector<engine::Ref<engine::CanvasGroup>> _pages;
};

}  // namespace corvalin
