// Stand-in of android.content.res.AssetFileDescriptor: an opened raw resource, as a file
// descriptor with the start offset and length of the resource inside it.
// getFileDescriptor(), getStartOffset(), getLength(), close() (idempotent).
// Threads: any thread.
#pragma once

#include <cstdint>
#include <memory>

#include "android/activity/FileDescriptor.h"
#include "engine/java/HostObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class AssetFileDescriptor : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "android.content.res.AssetFileDescriptor";

    AssetFileDescriptor(std::shared_ptr<OsFile> file, std::int64_t startOffset, std::int64_t length);

    std::shared_ptr<FileDescriptor> GetFileDescriptor();
    std::int64_t GetStartOffset() const { return _startOffset; }
    std::int64_t GetLength() const { return _length; }
    void Close() { _file->Close(); }

    static void Register(engine::java::DesktopJavaRuntime& runtime);

private:
    std::shared_ptr<OsFile> _file;
    std::int64_t _startOffset;
    std::int64_t _length;
};

}  // namespace android_side
