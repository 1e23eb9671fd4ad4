// Stand-in of com.corvalin.android_core.permissions.PermissionsHelper: static
// ensurePermission(int code) -> boolean, code 1 external storage, 2 speech. Both are granted by
// default; a test or the host can refuse them. Unknown codes are refused.
// Threads: any thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class PermissionsHelper {
public:
    static constexpr const char* kClassName = "com.corvalin.android_core.permissions.PermissionsHelper";
    static constexpr std::int32_t kExternalStorage = 1;
    static constexpr std::int32_t kSpeech = 2;

    // The user's answers to permission requests. Any thread.
    class State {
    public:
        void SetGranted(std::int32_t code, bool granted);
        int Requests(std::int32_t code) const;

    private:
        friend class PermissionsHelper;
        mutable std::mutex _lock;
        std::map<std::int32_t, bool> _granted{{kExternalStorage, true}, {kSpeech, true}};
        std::map<std::int32_t, int> _requests;
    };

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);
};

}  // namespace android_side
