// Stand-in of com.corvalin.intents.IntentFilterHelper: what the launching intent carries. Static
// methods without arguments: getImageInfoBytes() (one ImageInfoData message, or null),
// getLocalVideoInfoBytes() (one LocalVideoFileData, or null), getRemoteVideoId() (a scheme id such
// as "youtube:abc", or null), getRemoteVideoMode() (the launch mode, 0 without a remote video) and
// getRemoteVideoTitle() (or null). Empty by default; the host sets it from its flags.
// Threads: any thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "android/support/AndroidMessages.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class IntentFilterHelper {
public:
    static constexpr const char* kClassName = "com.corvalin.intents.IntentFilterHelper";

    // The launching intent. Any thread.
    class State {
    public:
        void SetImage(std::optional<ImageInfoData> image);
        void SetLocalVideo(std::optional<LocalVideoFileData> video);
        void SetRemoteVideo(std::string schemeId, std::int32_t mode, std::optional<std::string> title);
        void Clear();

    private:
        friend class IntentFilterHelper;
        mutable std::mutex _lock;
        std::optional<ImageInfoData> _image;
        std::optional<LocalVideoFileData> _localVideo;
        std::optional<std::string> _remoteId;
        std::int32_t _remoteMode = 0;
        std::optional<std::string> _remoteTitle;
    };

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);
};

}  // namespace android_side
