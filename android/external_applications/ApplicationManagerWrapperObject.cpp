#include "android/external_applications/ApplicationManagerWrapperObject.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

using engine::java::JavaObject;

void ApplicationManagerWrapperObject::State::SetInstalled(std::vector<InstalledApp> apps) {
    std::lock_guard guard(_lock);
    _installed = std::move(apps);
}

void ApplicationManagerWrapperObject::State::SetKnownVrPackages(std::vector<std::string> packages) {
    std::lock_guard guard(_lock);
    _knownVr = std::set<std::string>(packages.begin(), packages.end());
}

void ApplicationManagerWrapperObject::State::SetStorageFile(std::string path) {
    std::lock_guard guard(_lock);
    _storageFile = std::move(path);
    _userList.clear();
    std::ifstream file(_storageFile);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && std::find(_userList.begin(), _userList.end(), line) == _userList.end()) {
            _userList.push_back(line);
        }
    }
}

void ApplicationManagerWrapperObject::State::Save() const {
    if (_storageFile.empty()) return;
    std::string temporary = _storageFile + ".tmp";
    {
        std::ofstream file(temporary, std::ios::trunc);
        for (const std::string& packageName : _userList) file << packageName << '\n';
    }
    std::rename(temporary.c_str(), _storageFile.c_str());
}

std::vector<std::string> ApplicationManagerWrapperObject::State::UserList() const {
    std::lock_guard guard(_lock);
    return _userList;
}
std::vector<std::string> ApplicationManagerWrapperObject::State::Opened() const {
    std::lock_guard guard(_lock);
    return _opened;
}
int ApplicationManagerWrapperObject::State::CompanionOpened() const {
    std::lock_guard guard(_lock);
    return _companionOpened;
}
int ApplicationManagerWrapperObject::State::CompanionDownloads() const {
    std::lock_guard guard(_lock);
    return _companionDownloads;
}
int ApplicationManagerWrapperObject::State::Dismissed() const {
    std::lock_guard guard(_lock);
    return _dismissed;
}

void ApplicationManagerWrapperObject::State::WaitIdle() {
    std::vector<std::shared_ptr<ApplicationManagerWrapperObject>> live;
    {
        std::lock_guard guard(_lock);
        for (auto& weak : _live) {
            if (auto manager = weak.lock()) live.push_back(std::move(manager));
        }
    }
    for (auto& manager : live) manager->_thread.WaitIdle();
}

bool ApplicationManagerWrapperObject::State::IsInstalled(const std::string& packageName) const {
    return std::any_of(_installed.begin(), _installed.end(),
                       [&](const InstalledApp& app) { return app.packageName == packageName; });
}

std::vector<AppItem> ApplicationManagerWrapperObject::State::VrItems() const {
    std::vector<AppItem> items;
    for (const InstalledApp& app : _installed) {
        bool added = std::find(_userList.begin(), _userList.end(), app.packageName) != _userList.end();
        if (added || _knownVr.count(app.packageName) > 0) {
            items.push_back({app.packageName, app.iconPath, app.title, added});
        }
    }
    return items;
}

std::vector<AppItem> ApplicationManagerWrapperObject::State::AllItems() const {
    std::vector<AppItem> items;
    for (const InstalledApp& app : _installed) {
        bool inVrList = _knownVr.count(app.packageName) > 0 ||
                        std::find(_userList.begin(), _userList.end(), app.packageName) != _userList.end();
        items.push_back({app.packageName, app.iconPath, app.title, inVrList});
    }
    return items;
}

ApplicationManagerWrapperObject::ApplicationManagerWrapperObject(std::shared_ptr<State> state)
    : HostObject(kClassName), _state(std::move(state)) {}

ApplicationManagerWrapperObject::~ApplicationManagerWrapperObject() { _thread.Stop(); }

void ApplicationManagerWrapperObject::RequestVRApplications(std::optional<std::vector<std::string>> serverPackages,
                                                            JavaObject listener) {
    if (serverPackages) _state->SetKnownVrPackages(*serverPackages);
    _thread.Post([this, listener] {
        Bytes result;
        {
            std::lock_guard guard(_state->_lock);
            result = EncodeAppItemList(_state->VrItems());
        }
        {
            std::lock_guard guard(_lock);
            _vrResult = std::move(result);
        }
        if (!listener.IsNull()) listener.Call("onResult");
    });
}

void ApplicationManagerWrapperObject::RequestApplications(JavaObject listener) {
    _thread.Post([this, listener] {
        Bytes result;
        {
            std::lock_guard guard(_state->_lock);
            result = EncodeAppItemList(_state->AllItems());
        }
        {
            std::lock_guard guard(_lock);
            _allResult = std::move(result);
        }
        if (!listener.IsNull()) listener.Call("onResult");
    });
}

std::optional<Bytes> ApplicationManagerWrapperObject::GetResultArrayVRApplications() {
    std::lock_guard guard(_lock);
    return _vrResult;
}

std::optional<Bytes> ApplicationManagerWrapperObject::GetResultArrayApplications() {
    std::lock_guard guard(_lock);
    return _allResult;
}

void ApplicationManagerWrapperObject::OpenApplication(std::string packageName) {
    std::lock_guard guard(_state->_lock);
    if (!_state->IsInstalled(packageName)) {
        throw engine::java::JavaException("android.content.ActivityNotFoundException",
                                          "no launchable activity for " + packageName);
    }
    _state->_opened.push_back(std::move(packageName));
}

void ApplicationManagerWrapperObject::AddApplication(std::string packageName) {
    std::lock_guard guard(_state->_lock);
    auto& list = _state->_userList;
    if (std::find(list.begin(), list.end(), packageName) != list.end()) return;
    list.push_back(std::move(packageName));
    _state->Save();
}

bool ApplicationManagerWrapperObject::HasApplication(std::string packageName) {
    std::lock_guard guard(_state->_lock);
    return _state->IsInstalled(packageName);
}

void ApplicationManagerWrapperObject::Dismiss() {
    {
        std::lock_guard guard(_lock);
        _vrResult.reset();
    }
    std::lock_guard guard(_state->_lock);
    ++_state->_dismissed;
}

bool ApplicationManagerWrapperObject::HasOvlo() { return HasApplication(kCompanionPackage); }

void ApplicationManagerWrapperObject::OpenOvlo() {
    std::lock_guard guard(_state->_lock);
    if (!_state->IsInstalled(kCompanionPackage)) {
        throw engine::java::JavaException("android.content.ActivityNotFoundException",
                                          std::string("no launchable activity for ") + kCompanionPackage);
    }
    ++_state->_companionOpened;
}

void ApplicationManagerWrapperObject::DownloadOvlo() {
    std::lock_guard guard(_state->_lock);
    ++_state->_companionDownloads;
}

void ApplicationManagerWrapperObject::Register(engine::java::DesktopJavaRuntime& runtime,
                                               std::shared_ptr<State> state) {
    using Self = ApplicationManagerWrapperObject;
    runtime.Register(kClassName)
        .Constructor([state] {
            auto manager = std::make_shared<Self>(state);
            std::lock_guard guard(state->_lock);
            std::erase_if(state->_live, [](const auto& weak) { return weak.expired(); });
            state->_live.push_back(manager);
            return manager;
        })
        .Method("requestVRApplications", &Self::RequestVRApplications)
        .Method("requestApplications", &Self::RequestApplications)
        .Method("getResultArrayVRApplications", &Self::GetResultArrayVRApplications)
        .Method("getResultArrayApplications", &Self::GetResultArrayApplications)
        .Method("openApplication", &Self::OpenApplication)
        .Method("addApplication", &Self::AddApplication)
        .Method("hasApplication", &Self::HasApplication)
        .Method("dismiss", &Self::Dismiss)
        .Method("hasOvlo", &Self::HasOvlo)
        .Method("openOvlo", &Self::OpenOvlo)
        .Method("downloadOvlo", &Self::DownloadOvlo);
}

}  // namespace android_side
