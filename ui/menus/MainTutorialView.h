// The home window's tutorial: the controller pages when the controller is in use at the moment a run
// starts, else the dwell-click pages. Scene component, main thread only.
#pragma once

#include <vector>

#include "engine/kernel/Object.h"
#include "ui/menus/TutorialView.h"

namespace corvalin {

class MainTutorialView : public TutorialView {
public:
    MainTutorialView(const SceneValues& values, std::vector<engine::CanvasGroup*> autoClickPages,
                     std::vector<engine::CanvasGroup*> controllerPages);
    MainTutorialView(const MainTutorialView& other) = default;

    std::vector<engine::CanvasGroup*> Pages() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<engine::Ref<engine::CanvasGroup>> _autoClickPages;
    std::vector<engine::Ref<engine::CanvasGroup>> _controllerPages;
};

}  // namespace corvalin
