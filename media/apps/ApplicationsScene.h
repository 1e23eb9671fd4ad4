// Scene builders of the two applications windows: each window under the window root, inactive,
// with a 4 x 2 grid of entries (an inactive entry template the grid copies) that fades through its
// canvas group, page dots, the searching text, the error display, the bottom row's anchor and, for
// the all-applications window, the simple tutorial overlay. Main thread only.
#pragma once

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Transform.h"
#include "media/apps/AppItemView.h"
#include "media/apps/ApplicationsListWindow.h"
#include "ui/menus/SimpleTutorialView.h"

namespace corvalin {

class ApplicationsScene {
public:
    struct Parts {
        bool withTutorial = false;
    };

    // One entry under `parent`: its button with a collider, the title, the icon and the marker.
    static AppItemView* BuildItem(engine::Transform* parent);

    template <typename TWindow>
    static TWindow* BuildWindow(engine::Transform* parent, const char* name, const Parts& parts) {
        typename TWindow::SceneValues values;
        engine::GameObject* window = BuildParts(parent, name, values);
        if constexpr (requires(typename TWindow::SceneValues v) { v.tutorialView; }) {
            if (parts.withTutorial) values.tutorialView = BuildTutorial(window);
        }
        return window->AddComponent<TWindow>(values);
    }

private:
    static engine::GameObject* BuildParts(engine::Transform* parent, const char* name,
                                          ApplicationsListWindow::SceneValues& values);
    static SimpleTutorialView* BuildTutorial(engine::GameObject* window);
};

}  // namespace corvalin
