// Every launchable installed application, scene object "ExternalApplicationsWindow", opened from the
// VR-list window on that window's Java manager. Showing asks the manager afresh and waits for that
// request's own result (never an earlier one); entries mark the applications in the user's VR list.
// A click marks its entry added at once and asks the manager to add it. The Tutorial button opens
// the window's simple tutorial. Hiding forgets the list and the manager.
// Result bytes that do not parse end the showing: logged, the searching text stays.
// Scene component, main thread only.
#pragma once

#include <string>

#include "engine/java/JavaObject.h"
#include "media/apps/ApplicationsListWindow.h"
#include "ui/menus/SimpleTutorialView.h"

namespace corvalin {

class ExternalApplicationsWindow : public ApplicationsListWindow {
public:
    struct SceneValues : ApplicationsListWindow::SceneValues {
        SimpleTutorialView* tutorialView = nullptr;
    };

    ExternalApplicationsWindow() : ExternalApplicationsWindow(SceneValues{}) {}
    explicit ExternalApplicationsWindow(const SceneValues& values)
        : ApplicationsListWindow(values, BottomButtonType::Tutorial), _tutorialView(values.tutorialView) {}
    ExternalApplicationsWindow(const ExternalApplicationsWindow& other) = default;

    static ExternalApplicationsWindow* Build(engine::Transform* parent, const char* name = "ExternalApplicationsWindow");

    // Wraps the given Java manager and asks it for all applications.
    void ShowAllApplications(const engine::java::JavaObject& applicationManager);
    void Show() override {}
    void Hide() override { Forget(); }

    SimpleTutorialView* tutorialView() const { return _tutorialView.get(); }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Bind(AppItemView* view, int id) override;
    void OnExtraButton() override;

private:
    void AddApplication(AppItemView* view, const std::string& packageName);

    engine::Ref<SimpleTutorialView> _tutorialView;
};

}  // namespace corvalin
