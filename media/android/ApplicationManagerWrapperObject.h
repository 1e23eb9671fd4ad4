// The app's holder of one Java application manager
// (com.corvalin.external_applications.wrappers.ApplicationManagerWrapperObject): the phone's
// installed applications and the user's list of VR applications, launching them, and the maker's
// companion app. Each operation is one Java call; a Java failure (JavaException) reaches the caller.
// Copies share the Java object. Main thread only (the Java side answers requests through the
// listener, on its own thread).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"

namespace corvalin {

class ApplicationManagerWrapperObject {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.external_applications.wrappers.ApplicationManagerWrapperObject";

    using Bytes = std::vector<std::uint8_t>;
    using Listener = std::shared_ptr<engine::java::JavaProxy>;

    // A fresh Java manager.
    ApplicationManagerWrapperObject() : _manager(JAVA_CLASS) {}
    // Wraps a manager made elsewhere (the VR-list window's, handed to the all-applications window).
    explicit ApplicationManagerWrapperObject(engine::java::JavaObject manager) : _manager(std::move(manager)) {}

    const engine::java::JavaObject& Inner() const { return _manager; }

    // Starts listing the user's VR applications; a null list leaves the manager with the server's
    // package list it already has. The listener's onResult follows once the result is ready.
    void RequestVRApplications(const std::optional<std::vector<std::string>>& allPackageString, const Listener& listener);
    // Starts listing every launchable installed application, isAdded set for those in the user's list.
    void RequestApplications(const Listener& listener);
    // After onResult: one serialized AppItemList each; null before any result.
    std::optional<Bytes> GetResultArrayVRApplications() const;
    std::optional<Bytes> GetResultArrayApplications() const;
    void OpenApplication(const std::string& packageName);
    // Adds the application to the user's VR list, which the manager keeps across runs.
    void AddApplication(const std::string& packageName);
    bool HasApplication(const std::string& applicationId) const;
    // The VR-list window is done with its request; the manager stays usable.
    void Dismiss();
    bool HasOvlo() const;
    void OpenOvlo();
    // Sends the user to install the companion app.
    void DownloadOvlo();

private:
    engine::java::JavaObject _manager;
};

}  // namespace corvalin
