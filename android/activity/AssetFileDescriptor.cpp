/*
 * Exposes an opened resource to Java and passes its OS file on by shared ownership.
 */
#include "android/activity/AssetFileDescriptor.h"

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

AssetFileDescriptor::AssetFileDescriptor(std::shared_ptr<OsFile> file, std::int64_t startOffset,
                                         std::int64_t length)
    : HostObject(kClassName), _file(std::move(file)), _startOffset(startOffset), _length(length) {}

// Each call makes a new wrapper around the same OsFile without duplicating the descriptor. Without
// a close(), the file stays open until the last wrapper or this object is gone.
std::shared_ptr<FileDescriptor> AssetFileDescriptor::GetFileDescriptor() {
    return std::make_shared<FileDescriptor>(_file);
}

void AssetFileDescriptor::Register(engine::java::DesktopJavaRuntime& runtime) {
    runtime.Register(kClassName)
        .Method("getFileDescriptor", &AssetFileDescriptor::GetFileDescriptor)
        .Method("getStartOffset", &AssetFileDescriptor::GetStartOffset)
        .Method("getLength", &AssetFileDescriptor::GetLength)
        .Method("close", &AssetFileDescriptor::Close);
}

}  // namespace android_side
