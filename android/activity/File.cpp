/*
 * Registers the path object with Java, which can construct one from a string and read the path
 * back.
 */
#include "android/activity/File.h"

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

void File::Register(engine::java::DesktopJavaRuntime& runtime) {
    runtime.Register(kClassName)
        .Constructor([](std::string path) { return std::make_shared<File>(path); })
        .Method("getPath", &File::GetPath);
}

}  // namespace android_side
