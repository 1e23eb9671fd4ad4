// Stand-in of com.corvalin.main.BuildConfig: the build fields that route a start into one window,
// static Strings externalWindowName, externalPlaylistId and appLabel. Empty by default; the host
// sets them from its flags (or through the bridge's SetStatic).
// Threads: any thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class BuildConfig {
public:
    static constexpr const char* kClassName = "com.corvalin.main.BuildConfig";

    // The build's fields. Any thread.
    class State {
    public:
        void Set(std::string externalWindowName, std::string externalPlaylistId, std::string appLabel);
        std::string ExternalWindowName() const;
        std::string ExternalPlaylistId() const;
        std::string AppLabel() const;

    private:
        friend class BuildConfig;
        mutable std::mutex _lock;
        std::string _externalWindowName;
        std::string _externalPlaylistId;
        std::string _appLabel;
    };

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);
};

}  // namespace android_side
