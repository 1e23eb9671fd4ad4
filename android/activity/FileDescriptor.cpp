/*
 * Owns the OS descriptor behind the Java file classes and registers the validity check.
 */
#include "android/activity/FileDescriptor.h"

#include <unistd.h>

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

OsFile::~OsFile() { Close(); }

int OsFile::Fd() const {
    std::lock_guard guard(_lock);
    return _fd;
}

void OsFile::Close() {
    std::lock_guard guard(_lock);
    if (_fd >= 0) ::close(_fd);
    // Marks it closed, so a second Close or the destructor can't close a number the system has
    // since reused.
    _fd = -1;
}

void FileDescriptor::Register(engine::java::DesktopJavaRuntime& runtime) {
    runtime.Register(kClassName).Method("valid", &FileDescriptor::Valid);
}

}  // namespace android_side
