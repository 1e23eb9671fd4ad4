/*
 * Answers Java-style calls about the phone's installed applications and the user's VR list, and
 * records what the caller asked to open, download or dismiss. A list request posts a task to the
 * manager's thread, which builds the message from the shared State, stores the bytes in the
 * manager and then notifies the listener, so the getters already have the answer inside onResult.
 * State is shared by the managers built over it and has its own lock, separate from the one that
 * guards a manager's results. The two locks are never held together, and neither is held while a
 * listener runs.
 */
#include "android/external_applications/ApplicationManagerWrapperObject.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

using engine::java::JavaObject;

// Replaces the whole list. Results already computed keep the old one until the next request.
void ApplicationManagerWrapperObject::State::SetInstalled(std::vector<InstalledApp> apps) {
    std::lock_guard guard(_lock);
    _installed = std::move(apps);
}

namespace {

constexpr const char* USER_LIST_FILE = "vr-applications.txt";
constexpr const char* SERVER_LIST_FILE = "vr-packages.txt";

// A missing file reads as an empty list, because the first getline fails. Blank lines and repeats
// are dropped and the first occurrence keeps its place: "a", "b", "a" gives a, b.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    return lines;
}

// A template because the user's list is a vector and the server's is a set.
template <typename Lines>
void WriteLines(const std::filesystem::path& path, const Lines& lines) {
    // Written beside the target and then renamed over it, so the old list stays in place while the
    // new one is being written.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner scope closes the stream, which flushes it, before the rename below.
        std::ofstream file(temporary, std::ios::trunc);
        for (const std::string& line : lines) file << line << '\n';
    }
    // A failed rename is not reported. The previous file then remains and memory still holds the
    // new list.
    std::error_code ignored;
    std::filesystem::rename(temporary, path, ignored);
}

}  // namespace

// Replaces the earlier list instead of merging with it, so an empty vector clears it. The set
// drops duplicates and sorts, which means the saved file is in sorted order, not in the order
// given.
void ApplicationManagerWrapperObject::State::SetKnownVrPackages(std::vector<std::string> packages) {
    std::lock_guard guard(_lock);
    _knownVr = std::set<std::string>(packages.begin(), packages.end());
    Save();
}

// Replaces both lists in memory with what the folder holds, so packages added before this call are
// lost from memory. Set the folder before the lists are used.
void ApplicationManagerWrapperObject::State::SetStorageFolder(std::string folder) {
    std::lock_guard guard(_lock);
    _storageFolder = std::move(folder);
    _userList = ReadLines(std::filesystem::path(_storageFolder) / USER_LIST_FILE);
    const std::vector<std::string> known = ReadLines(std::filesystem::path(_storageFolder) / SERVER_LIST_FILE);
    _knownVr = std::set<std::string>(known.begin(), known.end());
}

// Relies on the caller's lock and must not take it again, since the mutex is not recursive. Both
// files are rewritten in full whichever list changed.
void ApplicationManagerWrapperObject::State::Save() const {
    // Without a folder the lists live in memory only.
    if (_storageFolder.empty()) return;
    WriteLines(std::filesystem::path(_storageFolder) / USER_LIST_FILE, _userList);
    WriteLines(std::filesystem::path(_storageFolder) / SERVER_LIST_FILE, _knownVr);
}

// Returns a copy, so the caller can walk it after the lock is released.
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

// Blocks until the managers that are still alive have run their posted work. The strong references
// taken here keep each manager alive during the wait.
void ApplicationManagerWrapperObject::State::WaitIdle() {
    std::vector<std::shared_ptr<ApplicationManagerWrapperObject>> live;
    {
        std::lock_guard guard(_lock);
        for (auto& weak : _live) {
            if (auto manager = weak.lock()) live.push_back(std::move(manager));
        }
    }
    // Waits without the lock: the queued tasks take the same lock to build their lists, so holding
    // it here would deadlock.
    for (auto& manager : live) manager->_thread.WaitIdle();
}

// Does not lock; the callers already hold _lock. The same goes for IsAdded.
bool ApplicationManagerWrapperObject::State::IsInstalled(const std::string& packageName) const {
    return std::any_of(_installed.begin(), _installed.end(),
                       [&](const InstalledApp& app) { return app.packageName == packageName; });
}

bool ApplicationManagerWrapperObject::State::IsAdded(const std::string& packageName) const {
    return std::find(_userList.begin(), _userList.end(), packageName) != _userList.end();
}

namespace {

// The caller passes the flag because the two lists give isadded different meanings.
void Append(AppItemList& list, const ApplicationManagerWrapperObject::InstalledApp& app, bool added) {
    AppItem* item = list.add_list();
    item->set_packagename(app.packageName);
    item->set_iconpath(app.iconPath);
    item->set_title(app.title);
    item->set_isadded(added);
}

}  // namespace

// Follows the order of the installed list and leaves out packages that are named or added but not
// installed. With A, B and C installed, B named by the server and C added by the user, the result
// is B (not added) and C (added).
AppItemList ApplicationManagerWrapperObject::State::VrItems() const {
    AppItemList list;
    for (const InstalledApp& app : _installed) {
        const bool added = IsAdded(app.packageName);
        if (added || _knownVr.count(app.packageName) > 0) Append(list, app, added);
    }
    return list;
}

// Lists every installed application. For the same A, B and C, the flag is false for A and true for
// both B and C.
AppItemList ApplicationManagerWrapperObject::State::AllItems() const {
    AppItemList list;
    for (const InstalledApp& app : _installed) {
        Append(list, app, _knownVr.count(app.packageName) > 0 || IsAdded(app.packageName));
    }
    return list;
}

ApplicationManagerWrapperObject::ApplicationManagerWrapperObject(std::shared_ptr<State> state)
    : HostObject(kClassName), _state(std::move(state)) {}

// Stops the worker while the members that its tasks reach through a raw this pointer still exist.
ApplicationManagerWrapperObject::~ApplicationManagerWrapperObject() { _thread.Stop(); }

void ApplicationManagerWrapperObject::RequestVRApplications(std::optional<std::vector<std::string>> serverPackages,
                                                            JavaObject listener) {
    // Stored on the calling thread before the task is posted, so the task sees this list or a
    // newer one.
    if (serverPackages) _state->SetKnownVrPackages(*serverPackages);
    _thread.Post([this, listener] {
        Bytes result;
        {
            // Serialized under the state's lock, so one message never mixes two versions of the
            // lists.
            std::lock_guard guard(_state->_lock);
            result = Serialize(_state->VrItems());
        }
        {
            // Stored before the callback and in a scope of its own, so that a listener can call
            // the getter from onResult without blocking on this lock.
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
            result = Serialize(_state->AllItems());
        }
        {
            std::lock_guard guard(_lock);
            _allResult = std::move(result);
        }
        if (!listener.IsNull()) listener.Call("onResult");
    });
}

// Reading does not consume the result: repeated calls return the same bytes until another request
// finishes or Dismiss clears them.
std::optional<Bytes> ApplicationManagerWrapperObject::GetResultArrayVRApplications() {
    std::lock_guard guard(_lock);
    return _vrResult;
}

std::optional<Bytes> ApplicationManagerWrapperObject::GetResultArrayApplications() {
    std::lock_guard guard(_lock);
    return _allResult;
}

// The check and the record share one lock, so the installed list cannot change in between. Opening
// the same package twice records it twice.
void ApplicationManagerWrapperObject::OpenApplication(std::string packageName) {
    std::lock_guard guard(_state->_lock);
    if (!_state->IsInstalled(packageName)) {
        throw engine::java::JavaException("android.content.ActivityNotFoundException",
                                          "no launchable activity for " + packageName);
    }
    _state->_opened.push_back(std::move(packageName));
}

// The package need not be installed: it is remembered and saved, and shows up in the lists once it
// is. Adding it again changes nothing and writes no file.
void ApplicationManagerWrapperObject::AddApplication(std::string packageName) {
    std::lock_guard guard(_state->_lock);
    auto& list = _state->_userList;
    if (std::find(list.begin(), list.end(), packageName) != list.end()) return;
    list.push_back(std::move(packageName));
    _state->Save();
}

// Looks at the installed applications, not at the list the user built with AddApplication.
bool ApplicationManagerWrapperObject::HasApplication(std::string packageName) {
    std::lock_guard guard(_state->_lock);
    return _state->IsInstalled(packageName);
}

// Clears the VR result only; the all-applications result stays readable. The first lock is
// released before the state's is taken.
void ApplicationManagerWrapperObject::Dismiss() {
    {
        std::lock_guard guard(_lock);
        _vrResult.reset();
    }
    std::lock_guard guard(_state->_lock);
    ++_state->_dismissed;
}

// Takes no lock here, because HasApplication locks the same non-recursive mutex.
bool ApplicationManagerWrapperObject::HasOvlo() { return HasApplication(kCompanionPackage); }

// Counted apart from OpenApplication, so the companion does not appear in Opened() through this
// call.
void ApplicationManagerWrapperObject::OpenOvlo() {
    std::lock_guard guard(_state->_lock);
    if (!_state->IsInstalled(kCompanionPackage)) {
        throw engine::java::JavaException("android.content.ActivityNotFoundException",
                                          std::string("no launchable activity for ") + kCompanionPackage);
    }
    ++_state->_companionOpened;
}

// Only counts the request. The installed list is untouched, so HasOvlo answers as it did before.
void ApplicationManagerWrapperObject::DownloadOvlo() {
    std::lock_guard guard(_state->_lock);
    ++_state->_companionDownloads;
}

// The constructor lambda holds the shared state, so every manager the runtime creates through it
// works on the same lists.
void ApplicationManagerWrapperObject::Register(engine::java::DesktopJavaRuntime& runtime,
                                               std::shared_ptr<State> state) {
    using Self = ApplicationManagerWrapperObject;
    runtime.Register(kClassName)
        .Constructor([state] {
            auto manager = std::make_shared<Self>(state);
            std::lock_guard guard(state->_lock);
            // State holds managers weakly, as each manager already owns the state and strong
            // references would form a cycle. Entries of destroyed managers are pruned here, on
            // each construction, so they do not pile up.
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
