// Stand-in of android.app.Activity, as far as app code uses the running activity:
// getFileStreamPath(String) -> java.io.File in the files folder, getResources() ->
// android.content.res.Resources, getPackageName(). The activity is reached through the engine
// player class's static field (EnginePlayer.h).
// Threads: any thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/java/HostObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class File;
class Resources;

class Activity : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "android.app.Activity";

    // The app package as installed: its files folder, package name and raw resources.
    // Any thread.
    class State {
    public:
        State();
        // The app's private files folder (the host sets its data folder).
        void SetFilesDir(std::string path);
        std::string FilesDir() const;
        void SetPackageName(std::string packageName);
        std::string PackageName() const;
        // A raw resource (res/raw/<name>) backed by a file of this machine.
        void SetRawResource(const std::string& name, std::string path);
        // The resource's id, 0 when there is none; ids start at 0x7f0b0001 in registration order.
        std::int32_t RawResourceId(const std::string& name) const;
        // The file behind an id; empty when unknown.
        std::string RawResourcePath(std::int32_t id) const;

    private:
        mutable std::mutex _lock;
        std::string _filesDir;
        std::string _packageName = "com.corvalin.vr";
        std::map<std::string, std::pair<std::int32_t, std::string>> _raw;
        std::int32_t _nextId = 0x7f0b0001;
    };

    explicit Activity(std::shared_ptr<State> state);

    std::shared_ptr<File> GetFileStreamPath(std::string name);
    std::shared_ptr<Resources> GetResources();
    std::string GetPackageName();

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    std::shared_ptr<State> _state;
};

}  // namespace android_side
