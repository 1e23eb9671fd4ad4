// Stand-in of com.corvalin.local_video.LocalVideoSearchHandler, the search of the phone's videos:
// constructed with the app's LocalVideoSearchResultListener (onGetDataFolder(byte[]),
// onUpdateFilesInfo(byte[])).
//   findLocalVideosRequestEvent(String thumbnailsFolder): on the handler's own thread, lists every
//   video file under the videos folder (.mp4 .m4v .mkv .webm .avi .mov .3gp, by path) and calls
//   onGetDataFolder with a LocalVideoFileDataList without metadata.
//   requestMetadata(): on that thread, probes each found file (VideoProbe): title = the container's
//   title tag, else the file name without extension; duration in ms (0 when unknown); the picture
//   at 1 s, 320 px wide, written as a PNG into the thumbnails folder (no thumbnail path when the
//   file has no picture that decodes); then calls onUpdateFilesInfo with the files and their
//   metadata.
// Threads: methods from any thread; callbacks on the handler's thread.
#pragma once

#include <memory>
#include <mutex>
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

class LocalVideoSearchHandler : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.local_video.LocalVideoSearchHandler";
    static constexpr const char* kListenerInterface = "com.corvalin.local_video.LocalVideoSearchResultListener";

    // The phone's videos. Any thread.
    class State {
    public:
        void SetVideosFolder(std::string path);
        std::string VideosFolder() const;

    private:
        mutable std::mutex _lock;
        std::string _folder;
    };

    LocalVideoSearchHandler(std::shared_ptr<State> state, engine::java::JavaObject listener);
    ~LocalVideoSearchHandler() override;

    void FindLocalVideosRequestEvent(std::string thumbnailsFolder);
    void RequestMetadata();
    void WaitIdle() { _thread.WaitIdle(); }

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    std::shared_ptr<State> _state;
    engine::java::JavaObject _listener;
    std::mutex _lock;
    std::string _thumbnailsFolder;
    LocalVideoFileDataList _found;
    JavaThread _thread{"LocalVideoSearch"};  // last: stopped first
};

}  // namespace android_side
