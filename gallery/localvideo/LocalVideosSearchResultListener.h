// The app's implementation of com.corvalin.local_video.LocalVideoSearchResultListener for one
// receiver. The Java side calls onGetDataFolder(byte[]) and onUpdateFilesInfo(byte[]) on its own
// threads; each call only queues the receiver's OnLoadData / OnUpdateData with the bytes as they
// came onto the main thread (AsyncManager::ExecuteOnMainThread) and returns. A receiver that is a
// scene component and has been destroyed by the time the call runs gets nothing.
//
// The search, as a receiver runs it: make this listener on itself, create the Java object
// LocalVideoSearchHandler with it, call functionFindLocalVideosRequestEvent with the data folder +
// "/thumbnails", and once the first result is handled call functionRequestMetadata.
// Threads: Java calls from any thread; the receiver is reached on the main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "engine/kernel/Object.h"
#include "gallery/localvideo/ILocalVideo.h"
#include "proto/AndroidMessagesFwd.h"

namespace corvalin {

class LocalVideosSearchResultListener : public engine::java::JavaProxy {
public:
    static constexpr const char* JAVA_INTERFACE = "com.corvalin.local_video.LocalVideoSearchResultListener";
    static constexpr const char* SEARCH_HANDLER_CLASS = "com.corvalin.local_video.LocalVideoSearchHandler";
    static constexpr const char* functionFindLocalVideosRequestEvent = "findLocalVideosRequestEvent";
    static constexpr const char* functionRequestMetadata = "requestMetadata";

    // A receiver that lives as long as the listener can be called (main thread).
    explicit LocalVideosSearchResultListener(ILocalVideo* window)
        : LocalVideosSearchResultListener(Resolver([window] { return window; })) {}
    // A scene component receiver, held weakly.
    template <typename Window>
        requires std::is_base_of_v<engine::Object, Window> && std::is_base_of_v<ILocalVideo, Window>
    explicit LocalVideosSearchResultListener(Window* window)
        : LocalVideosSearchResultListener(Resolver([ref = engine::Ref<Window>(window)]() -> ILocalVideo* {
              return ref.get();
          })) {}

    // Steps 2 and 3 of the search: the Java search handler made on `listener`, asked to search with
    // the data folder's "thumbnails" folder. The receiver keeps the handler for its lifetime. When
    // the Java side cannot be reached the error is logged and the handle is null: no result comes.
    static engine::java::JavaObject StartSearch(std::shared_ptr<LocalVideosSearchResultListener> listener);
    // A result's bytes as the list message; null or bytes that do not parse log an error under
    // `tag`, put the error's text (cut to 1 KiB) into `error` and give nothing.
    static std::optional<LocalVideoFileDataList> ParseResult(const std::optional<ILocalVideo::Bytes>& data,
                                                             const std::string& tag, std::string& error);

private:
    // Called on the main thread: the receiver, or null once it is gone.
    using Resolver = std::function<ILocalVideo*()>;
    explicit LocalVideosSearchResultListener(Resolver window);
};

}  // namespace corvalin
