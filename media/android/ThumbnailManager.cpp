/*
 * Passes the persistent data path to Java through a class handle that lives only for the call.
 */
#include "media/android/ThumbnailManager.h"

#include "engine/java/JavaClass.h"
#include "engine/kernel/Application.h"

namespace corvalin {

void ThumbnailManager::Init() {
    engine::java::JavaClass manager(JAVA_CLASS);
    manager.CallStatic("setApplicationDataPath", engine::Application::persistentDataPath());
}

}  // namespace corvalin
