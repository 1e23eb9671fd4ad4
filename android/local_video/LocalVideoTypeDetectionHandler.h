// Stand-in of com.corvalin.local_video.LocalVideoTypeDetectionHandler, the projection and stereo
// detector of a local video: recognize(String path, LocalVideoTypeDetectionResultListener) returns
// at once; on the detector's own thread the verdict is made and the listener's onResult() called;
// getResultArray() then returns one RecognizerResult message (null before), or throws
// java.io.FileNotFoundException with the text the user sees when the file is missing or FFmpeg
// cannot open it.
// The verdict starts from the tags that 360 cameras and players write into file names: "360", "270"
// or "180" make it panoramic with that coverage; "tb", "ou", "3dv", "topbottom", "overunder" make it
// VERTICAL stereo, "lr", "sbs", "3dh", "sidebyside" HORIZONTAL; a flat mono video otherwise. What
// the file itself declares (stereo 3D and spherical metadata) wins over the name.
// Threads: methods from any thread; onResult on the detector's thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "android/support/AndroidMessages.h"
#include "android/support/JavaThread.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class LocalVideoTypeDetectionHandler : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.local_video.LocalVideoTypeDetectionHandler";
    static constexpr const char* kListenerInterface = "com.corvalin.local_video.LocalVideoTypeDetectionResultListener";

    LocalVideoTypeDetectionHandler();
    ~LocalVideoTypeDetectionHandler() override;

    void Recognize(std::string path, engine::java::JavaObject listener);
    std::optional<Bytes> GetResultArray();

    static RecognizerResult VerdictForName(const std::string& path);
    // The name's verdict with the file's own metadata over it; null (and `failure` set) for a file
    // that is missing or not a video.
    static std::optional<RecognizerResult> VerdictForFile(const std::string& path, std::string* failure);
    static void Register(engine::java::DesktopJavaRuntime& runtime);

private:
    std::mutex _lock;
    std::optional<Bytes> _result;
    std::optional<std::string> _failure;
    JavaThread _thread{"LocalVideoTypeDetection"};  // last: stopped first
};

}  // namespace android_side
