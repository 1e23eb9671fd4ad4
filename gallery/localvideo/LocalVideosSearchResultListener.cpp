/*
 * Connects the Java video search to a window or panel. StartSearch creates the handler and sends
 * the request, the two callbacks carry the raw bytes to the main thread, and the receiver turns
 * them into a list with ParseResult. Failures in starting or parsing are logged and become return
 * values, so callers need no try block.
 */
#include "gallery/localvideo/LocalVideosSearchResultListener.h"

#include <utility>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "proto/AndroidMessages.h"

namespace corvalin {

LocalVideosSearchResultListener::LocalVideosSearchResultListener(Resolver window) : JavaProxy(JAVA_INTERFACE) {
    using Bytes = ILocalVideo::Bytes;
    On("onGetDataFolder", [window](std::optional<Bytes> data) {
        // The receiver is looked up when the queued call runs, not when Java calls; if it is gone
        // by then, the data is dropped.
        AsyncManager::ExecuteOnMainThread([window, data = std::move(data)] {
            if (ILocalVideo* receiver = window()) receiver->OnLoadData(data);
        });
    });
    On("onUpdateFilesInfo", [window](std::optional<Bytes> data) {
        AsyncManager::ExecuteOnMainThread([window, data = std::move(data)] {
            if (ILocalVideo* receiver = window()) receiver->OnUpdateData(data);
        });
    });
}

engine::java::JavaObject LocalVideosSearchResultListener::StartSearch(
    std::shared_ptr<LocalVideosSearchResultListener> listener) {
    try {
        engine::java::JavaObject handler(SEARCH_HANDLER_CLASS, std::move(listener));
        handler.Call(functionFindLocalVideosRequestEvent, engine::Application::persistentDataPath() + "/thumbnails");
        return handler;
    } catch (const engine::Exception& e) {
        AppLog::e("LocalVideosSearchResultListener", "The video search could not start: " + engine::Clip(e.what()));
        // Callers recognise a failed start by testing the object with IsNull.
        return {};
    }
}

std::optional<LocalVideoFileDataList> LocalVideosSearchResultListener::ParseResult(
    const std::optional<ILocalVideo::Bytes>& data, const std::string& tag, std::string& error) {
    try {
        // Thrown inside the try, so missing data takes the same path as unreadable bytes: logged,
        // error filled, no list.
        if (!data) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'data')");
        return proto::Parse<LocalVideoFileDataList>(std::span<const std::uint8_t>(*data));
    } catch (const engine::Exception& e) {
        error = engine::Clip(e.what());
        AppLog::e(tag, "Cannot read the list of local videos: " + error);
        return std::nullopt;
    }
}

}  // namespace corvalin
