// The user's VR applications, scene object "ExternalVRApplicationsWindow". Each showing makes a new
// Java application manager and asks it for the user's VR applications, handing it the server's
// list of VR packages when the stored copy is more than a day old (the list is then downloaded
// again and the time of the download stored); otherwise the manager keeps the list it has. A click
// launches the application; the Add button opens the all-applications window on this window's
// manager. Hiding shows the searching text again, forgets the list and dismisses the manager.
//
// A failed download or result bytes that do not parse end the showing: it is logged, the window
// keeps its searching text and shows no entries until it is shown again. A launch the Java side
// refuses (the application was removed since the list was read) is logged and changes nothing.
// Scene component, main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "media/apps/ApplicationsListWindow.h"
#include "net/social/SocialApi.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

class ExternalVRApplicationsWindow : public ApplicationsListWindow {
public:
    static constexpr std::int64_t CACHE_VALIDITY_TIME = 86400000;
    static constexpr const char* CACHE_TIME_TAG = "ExternalVRApplicationsWindow.PROPERTY_CACHE_TIME";

    ExternalVRApplicationsWindow() : ExternalVRApplicationsWindow(SceneValues{}) {}
    explicit ExternalVRApplicationsWindow(const SceneValues& values)
        : ApplicationsListWindow(values, BottomButtonType::Add) {}
    ExternalVRApplicationsWindow(const ExternalVRApplicationsWindow& other) = default;

    static ExternalVRApplicationsWindow* Build(engine::Transform* parent, const char* name = "ExternalVRApplicationsWindow");

    // Does nothing: the list is read when the window shows.
    void Open() {}
    void Show() override;
    void Hide() override;

    // The Add button: nothing while the window has no manager yet.
    void AddApplications();

    // The stored time of the last download; 0 when missing or not a number.
    static std::int64_t StoredCacheTime();

protected:
    void Bind(AppItemView* view, int id) override;
    void OnExtraButton() override { AddApplications(); }

private:
    void RequestFromManager(const std::optional<std::vector<std::string>>& packages);
    void OpenApplication(const std::string& packageName);

    Inject<SocialApi> _socialApi{this};
    Inject<Navigation> _navigation{this};
};

}  // namespace corvalin
