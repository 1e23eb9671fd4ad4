// Stand-in of com.corvalin.external_applications.wrappers.ApplicationManagerWrapperObject: the
// phone's installed applications, the user's list of VR applications and the companion app.
//   requestVRApplications(String[] serverPackages or null, listener) and requestApplications(listener)
//   compute their list on the manager's own thread, then call the listener's onResult() there
//   (Java interface IApplicationManagerWrapperProxy); getResultArrayVRApplications() and
//   getResultArrayApplications() then return one AppItemList message (null before any result).
//   The VR list holds the installed applications that the server names as VR applications (the last
//   list given; null keeps it) or that the user added; isAdded marks the user's own additions in
//   the VR list and every VR application in the all-applications list.
//   openApplication (an application that is not installed is android.content.ActivityNotFoundException),
//   addApplication, hasApplication, dismiss, hasOvlo, openOvlo, downloadOvlo. The user's list and the
//   server's last list are kept for the process, and in the state's folder when one is set.
// Threads: methods from any thread; onResult on the manager's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "android/support/AndroidMessages.h"
#include "android/support/JavaThread.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class ApplicationManagerWrapperObject : public engine::java::HostObject {
public:
    static constexpr const char* kClassName =
        "com.corvalin.external_applications.wrappers.ApplicationManagerWrapperObject";
    static constexpr const char* kListenerInterface =
        "com.corvalin.external_applications.wrappers.IApplicationManagerWrapperProxy";
    static constexpr const char* kCompanionPackage = "com.corvalin.ovlo";

    struct InstalledApp {
        std::string packageName;
        std::string title;
        std::string iconPath;
    };

    // The phone's applications and what the user did with them. Any thread.
    class State {
    public:
        void SetInstalled(std::vector<InstalledApp> apps);
        void SetKnownVrPackages(std::vector<std::string> packages);
        // Loads the user's list and the server's last list from `folder` (one package a line) and
        // writes each back whenever it changes.
        void SetStorageFolder(std::string folder);
        std::vector<std::string> UserList() const;
        std::vector<std::string> Opened() const;
        int CompanionOpened() const;
        int CompanionDownloads() const;
        int Dismissed() const;
        void WaitIdle();

    private:
        friend class ApplicationManagerWrapperObject;
        AppItemList VrItems() const;   // under _lock
        AppItemList AllItems() const;  // under _lock
        bool IsInstalled(const std::string& packageName) const;
        bool IsAdded(const std::string& packageName) const;
        void Save() const;  // under _lock

        mutable std::mutex _lock;
        std::vector<InstalledApp> _installed;
        std::set<std::string> _knownVr;
        std::vector<std::string> _userList;
        std::string _storageFolder;
        std::vector<std::string> _opened;
        int _companionOpened = 0;
        int _companionDownloads = 0;
        int _dismissed = 0;
        std::vector<std::weak_ptr<ApplicationManagerWrapperObject>> _live;
    };

    explicit ApplicationManagerWrapperObject(std::shared_ptr<State> state);
    ~ApplicationManagerWrapperObject() override;

    void RequestVRApplications(std::optional<std::vector<std::string>> serverPackages,
                               engine::java::JavaObject listener);
    void RequestApplications(engine::java::JavaObject listener);
    std::optional<Bytes> GetResultArrayVRApplications();
    std::optional<Bytes> GetResultArrayApplications();
    void OpenApplication(std::string packageName);
    void AddApplication(std::string packageName);
    bool HasApplication(std::string packageName);
    void Dismiss();
    bool HasOvlo();
    void OpenOvlo();
    void DownloadOvlo();

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    std::shared_ptr<State> _state;
    std::mutex _lock;
    std::optional<Bytes> _vrResult;
    std::optional<Bytes> _allResult;
    JavaThread _thread{"ApplicationManager"};  // last: stopped first
};

}  // namespace android_side
