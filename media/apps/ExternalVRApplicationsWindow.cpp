/*
 * Shows the user's VR applications and decides on each showing whether the package list must be
 * downloaded first. Show goes to RequestFromManager directly or from the download's callback, and
 * from there the base class waits for and parses the answer. The request number guards the
 * download as well: Hide raises it through Forget, so a download that ends after a hide starts no
 * request.
 */
#include "media/apps/ExternalVRApplicationsWindow.h"

#include <charconv>

#include "core/async/AppLog.h"
#include "core/util/NumericExtension.h"
#include "engine/java/JavaException.h"
#include "engine/store/StoredSettings.h"
#include "media/apps/ApplicationsScene.h"

namespace corvalin {

ExternalVRApplicationsWindow* ExternalVRApplicationsWindow::Build(engine::Transform* parent, const char* name) {
    return ApplicationsScene::BuildWindow<ExternalVRApplicationsWindow>(parent, name, ApplicationsScene::Parts{});
}

std::int64_t ExternalVRApplicationsWindow::StoredCacheTime() {
    if (!engine::StoredSettings::HasKey(CACHE_TIME_TAG)) return 0;
    const std::string text = engine::StoredSettings::GetString(CACHE_TIME_TAG);
    std::int64_t value = 0;
    // Text such as "12ab" parses as 12 but stops before the end, and a number too large for 64
    // bits sets the error; both give 0, as does an empty text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value that is not wholly a number counts as no download at all.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

void ExternalVRApplicationsWindow::Show() {
    CheckDependencies();
    const std::int64_t now = DateTimeExtensions::CurrentTimeMillis();
    // now - stored > validity, written so that no stored value can overflow it.
    if (StoredCacheTime() >= now - CACHE_VALIDITY_TIME) {
        RequestFromManager(std::nullopt);
        return;
    }
    SocialApi* api = _socialApi.get();
    if (!api) {
        AppLog::e(GetTag(), "no SocialApi to download the VR packages");
        return;
    }
    engine::Ref<ExternalVRApplicationsWindow> self(this);
    // Taken before the download starts. Hiding the window or making another request changes the
    // number, and the callback then leaves the manager alone.
    const int request = requestNumber();
    api->RequestVRApplications(
        [self, request](const std::vector<std::string>& packages) {
            engine::StoredSettings::SetString(CACHE_TIME_TAG, std::to_string(DateTimeExtensions::CurrentTimeMillis()));
            // The list is kept for the next showing either way; this one goes on only if still shown.
            if (self && self->requestNumber() == request) self->RequestFromManager(packages);
        },
        [self](const std::string& error) {
            AppLog::e(self ? self->GetTag() : "ExternalVRApplicationsWindow",
                      "the VR packages could not be downloaded: " + engine::Clip(error));
        });
}

void ExternalVRApplicationsWindow::RequestFromManager(const std::optional<std::vector<std::string>>& packages) {
    try {
        // A new manager for each request, since Hide dismisses the one before.
        _applicationManager = std::make_shared<ApplicationManagerWrapperObject>();
        _applicationManager->RequestVRApplications(packages, NewRequest());
    } catch (const engine::java::JavaException& e) {
        AppLog::e(GetTag(), "the VR applications could not be requested: " + engine::Clip(e.Message()));
        // Without this return the window would wait for an answer to a request that was not made.
        return;
    }
    ReadWhenLoaded(&ApplicationManagerWrapperObject::GetResultArrayVRApplications);
}

void ExternalVRApplicationsWindow::Hide() {
    SetSearchingTextShown(true);
    // Forget resets _applicationManager, so a second reference keeps the manager for Dismiss.
    // Dismissing last means that the window has already let go of the request by then.
    std::shared_ptr<ApplicationManagerWrapperObject> manager = _applicationManager;
    Forget();
    if (manager) manager->Dismiss();
}

void ExternalVRApplicationsWindow::AddApplications() {
    CheckDependencies();
    if (!_applicationManager || !_navigation) return;
    // A copy: opening the other window hides this one, which lets go of its manager.
    const engine::java::JavaObject manager = _applicationManager->Inner();
    _navigation->OpenExternalApplicationsWindow(manager);
}

void ExternalVRApplicationsWindow::Bind(AppItemView* view, int id) {
    if (!view) return;
    const AppItem& item = ItemAt(id);
    view->SetTitle(item.title());
    view->SetIconPath(item.iconpath());
    engine::Ref<ExternalVRApplicationsWindow> self(this);
    // The listener owns its copy of the package name, so it does not depend on the list staying in
    // place.
    view->OnButtonClick.AddListener([self, packageName = item.packagename()] {
        if (self) self->OpenApplication(packageName);
    });
}

void ExternalVRApplicationsWindow::OpenApplication(const std::string& packageName) {
    // After a hide there is no manager, and a late click does nothing.
    if (!_applicationManager) return;
    try {
        _applicationManager->OpenApplication(packageName);
    } catch (const engine::java::JavaException& e) {
        AppLog::e(GetTag(), "could not launch " + engine::Clip(packageName) + ": " + engine::Clip(e.Message()));
    }
}

}  // namespace corvalin
