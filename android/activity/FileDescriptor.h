// Stand-in of java.io.FileDescriptor: an open file of this machine, shared with the
// AssetFileDescriptor that opened it; closing that one invalidates this. valid().
// Native code (the pinyin decoder) reads the OS descriptor through Fd().
// Threads: any thread.
#pragma once

#include <memory>
#include <mutex>

#include "engine/java/HostObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

// One OS file descriptor, closed once (by Close or at the end of its last owner).
class OsFile {
public:
    explicit OsFile(int fd) : _fd(fd) {}
    ~OsFile();
    OsFile(const OsFile&) = delete;
    OsFile& operator=(const OsFile&) = delete;
    int Fd() const;
    void Close();

private:
    mutable std::mutex _lock;
    int _fd;
};

class FileDescriptor : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "java.io.FileDescriptor";

    explicit FileDescriptor(std::shared_ptr<OsFile> file) : HostObject(kClassName), _file(std::move(file)) {}

    bool Valid() const { return _file && _file->Fd() >= 0; }
    // -1 once closed.
    int Fd() const { return _file ? _file->Fd() : -1; }

    static void Register(engine::java::DesktopJavaRuntime& runtime);

private:
    std::shared_ptr<OsFile> _file;
};

}  // namespace android_side
