/*
 * Keeps the app's folder, package name and raw resources behind one mutex, and serves them to Java
 * through short-lived objects that share the state. Getters return copies, so a caller never holds
 * a reference into guarded data. A resource goes from name to id, then from id to path, and both
 * lookups read the same map.
 */
#include "android/activity/Activity.h"

#include "android/activity/File.h"
#include "android/activity/Resources.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

Activity::State::State() = default;

void Activity::State::SetFilesDir(std::string path) {
    std::lock_guard guard(_lock);
    _filesDir = std::move(path);
}

std::string Activity::State::FilesDir() const {
    std::lock_guard guard(_lock);
    return _filesDir;
}

void Activity::State::SetPackageName(std::string packageName) {
    std::lock_guard guard(_lock);
    _packageName = std::move(packageName);
}

std::string Activity::State::PackageName() const {
    std::lock_guard guard(_lock);
    return _packageName;
}

void Activity::State::SetRawResource(const std::string& name, std::string path) {
    std::lock_guard guard(_lock);
    // A name keeps its id when set again: the first name gets 0x7f0b0001 and the second
    // 0x7f0b0002, and setting the first again changes only its path. Ids already handed to Java
    // thus stay valid.
    auto found = _raw.find(name);
    std::int32_t id = found != _raw.end() ? found->second.first : _nextId++;
    _raw[name] = {id, std::move(path)};
}

std::int32_t Activity::State::RawResourceId(const std::string& name) const {
    std::lock_guard guard(_lock);
    auto found = _raw.find(name);
    return found == _raw.end() ? 0 : found->second.first;
}

std::string Activity::State::RawResourcePath(std::int32_t id) const {
    std::lock_guard guard(_lock);
    // The map is keyed by name, so finding an id takes a scan; ids are unique because each new
    // name takes the next number.
    for (const auto& [name, entry] : _raw) {
        if (entry.first == id) return entry.second;
    }
    return {};
}

Activity::Activity(std::shared_ptr<State> state) : HostObject(kClassName), _state(std::move(state)) {}

std::shared_ptr<File> Activity::GetFileStreamPath(std::string name) {
    // Only a plain file name is accepted, as on Android, so a name can't point into a subfolder.
    if (name.find('/') != std::string::npos) {
        throw engine::java::JavaException("java.lang.IllegalArgumentException",
                                          "File " + name + " contains a path separator");
    }
    // One copy serves both the check and the path, so a SetFilesDir on another thread can't come
    // between them.
    std::string dir = _state->FilesDir();
    if (dir.empty()) {
        throw engine::java::JavaException("java.lang.IllegalStateException", "the app has no files folder");
    }
    return std::make_shared<File>(dir + "/" + name);
}

std::shared_ptr<Resources> Activity::GetResources() { return std::make_shared<Resources>(_state); }

std::string Activity::GetPackageName() { return _state->PackageName(); }

void Activity::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State>) {
    runtime.Register(kClassName)
        .Method("getFileStreamPath", &Activity::GetFileStreamPath)
        .Method("getResources", &Activity::GetResources)
        .Method("getPackageName", &Activity::GetPackageName);
}

}  // namespace android_side
