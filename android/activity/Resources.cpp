/*
 * Finds raw resources by name and opens them by id, reading the activity's shared state on each
 * call.
 */
#include "android/activity/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "android/activity/AssetFileDescriptor.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

namespace {
constexpr const char* kNotFound = "android.content.res.Resources$NotFoundException";
}

std::int32_t Resources::GetIdentifier(std::string name, std::string type, std::string packageName) {
    // Only "raw" resources of the app's own package exist here; another type or package gets 0,
    // the same answer as an unknown name.
    if (type != "raw" || packageName != _state->PackageName()) return 0;
    return _state->RawResourceId(name);
}

std::shared_ptr<AssetFileDescriptor> Resources::OpenRawResourceFd(std::int32_t id) {
    std::string path = _state->RawResourcePath(id);
    if (path.empty()) throw engine::java::JavaException(kNotFound, "Resource ID #" + std::to_string(id));
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        // This temporary owner closes the descriptor as the exception leaves, which matters when
        // open worked but fstat failed. With fd -1 it closes nothing.
        auto file = std::make_shared<OsFile>(fd);
        throw engine::java::JavaException(kNotFound, "Resource ID #" + std::to_string(id) + " cannot be opened");
    }
    // The resource is a whole file of its own, so it starts at 0 and its length is the file size.
    return std::make_shared<AssetFileDescriptor>(std::make_shared<OsFile>(fd), 0, info.st_size);
}

void Resources::Register(engine::java::DesktopJavaRuntime& runtime) {
    runtime.Register(kClassName)
        .Method("getIdentifier", &Resources::GetIdentifier)
        .Method("openRawResourceFd", &Resources::OpenRawResourceFd);
}

}  // namespace android_side
