/*
 * Lists the applications through a Java manager that another window hands over, and adds the
 * clicked ones through the same manager. ShowAllApplications starts the request and the base class
 * waits for and parses the answer; Bind then fills one entry from the list and ties its click to
 * AddApplication.
 */
#include "media/apps/ExternalApplicationsWindow.h"

#include "core/async/AppLog.h"
#include "engine/java/JavaException.h"
#include "media/apps/ApplicationsScene.h"

namespace corvalin {

ExternalApplicationsWindow* ExternalApplicationsWindow::Build(engine::Transform* parent, const char* name) {
    ApplicationsScene::Parts parts;
    parts.withTutorial = true;
    return ApplicationsScene::BuildWindow<ExternalApplicationsWindow>(parent, name, parts);
}

void ExternalApplicationsWindow::RemapReferences(const engine::CloneMap& map) {
    ApplicationsListWindow::RemapReferences(map);
    map.Remap(_tutorialView);
}

void ExternalApplicationsWindow::ShowAllApplications(const engine::java::JavaObject& applicationManager) {
    _applicationManager = std::make_shared<ApplicationManagerWrapperObject>(applicationManager);
    // Each opening lists afresh, from the first page (not the page the last list was left on).
    RestartAtFirstPage();
    SetSearchingTextShown(true);
    // NewRequest runs while the arguments are evaluated, so the new number and latch are in place
    // before the manager can answer and before ReadWhenLoaded takes the number.
    _applicationManager->RequestApplications(NewRequest());
    ReadWhenLoaded(&ApplicationManagerWrapperObject::GetResultArrayApplications);
}

void ExternalApplicationsWindow::OnExtraButton() {
    if (_tutorialView) _tutorialView->OpenSimpleTutorial();
}

void ExternalApplicationsWindow::Bind(AppItemView* view, int id) {
    if (!view) return;
    const AppItem& item = ItemAt(id);
    view->SetTitle(item.title());
    view->SetIconPath(item.iconpath());
    view->SetAdded(item.isadded());
    engine::Ref<ExternalApplicationsWindow> self(this);
    engine::Ref<AppItemView> entry(view);
    // The package name is copied into the listener, because Forget drops the list that item refers
    // to.
    view->OnButtonClick.AddListener([self, entry, packageName = item.packagename()] {
        if (self && entry) self->AddApplication(entry.get(), packageName);
    });
}

void ExternalApplicationsWindow::AddApplication(AppItemView* view, const std::string& packageName) {
    // Marked before the call, so the entry reacts at once; when the Java side throws, the failure
    // is logged and the mark stays.
    view->SetAdded(true);
    if (!_applicationManager) return;
    try {
        _applicationManager->AddApplication(packageName);
    } catch (const engine::java::JavaException& e) {
        AppLog::e(GetTag(), "could not add " + engine::Clip(packageName) + ": " + engine::Clip(e.Message()));
    }
}

}  // namespace corvalin
