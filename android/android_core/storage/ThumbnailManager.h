// Stand-in of com.corvalin.android_core.storage.ThumbnailManager: static
// setApplicationDataPath(String), the app's data folder under which the local-video search keeps
// its thumbnails. Threads: any thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class ThumbnailManager {
public:
    static constexpr const char* kClassName = "com.corvalin.android_core.storage.ThumbnailManager";

    // Any thread.
    class State {
    public:
        // Empty until the app has set it.
        std::string DataPath() const;
        int SetCalls() const;

    private:
        friend class ThumbnailManager;
        mutable std::mutex _lock;
        std::string _dataPath;
        int _setCalls = 0;
    };

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);
};

}  // namespace android_side
