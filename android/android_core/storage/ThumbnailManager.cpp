/*
 * Keeps the latest data path handed to the registered static method, together with a count of
 * those calls, in a state that the runtime's callback shares; one lock guards both values.
 */
#include "android/android_core/storage/ThumbnailManager.h"

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

std::string ThumbnailManager::State::DataPath() const {
    std::lock_guard guard(_lock);
    return _dataPath;
}

int ThumbnailManager::State::SetCalls() const {
    std::lock_guard guard(_lock);
    return _setCalls;
}

void ThumbnailManager::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName).StaticMethod("setApplicationDataPath", [state](std::string path) {
        std::lock_guard guard(state->_lock);
        state->_dataPath = std::move(path);
        ++state->_setCalls;
    });
}

}  // namespace android_side
