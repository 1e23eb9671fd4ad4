/*
 * Reads and writes whole files through POSIX descriptors. ReadAllBytes goes through ReadAllText,
 * and both write functions end in WriteAtomically, which fills a temporary file, syncs it and
 * renames it over the target. The helpers retry interrupted calls and turn errno values into
 * exceptions, so errno has to be saved before any cleanup call can change it.
 */
#include "engine/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/io/Path.h"
#include "engine/kernel/Exceptions.h"

namespace engine {
namespace {

std::string ErrorText(int error) {
    char buffer[256];
    // GNU strerror_r returns the message, which may or may not be the buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

[[noreturn]] void ThrowFileIo(const std::string& what, const std::string& path, int error) {
    if (error == ENOENT) throw FileNotFoundException("Could not find file '" + path + "'.");
    throw IOException(what + " '" + path + "': " + ErrorText(error));
}

// A single write may take only part of the data, so this goes on from where the last one stopped.
// EINTR means nothing was written and the call is repeated; any other error returns false with
// errno still set for the caller.
bool WriteFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The process id separates processes and the atomic counter separates threads and repeated writes:
// "a.txt" in process 12 gives "a.txt.tmp-12-1", then "a.txt.tmp-12-2". Keeping the target's folder
// keeps the rename within one folder.
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

bool File::Exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::string& path) {
    std::string text = ReadAllText(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string File::ReadAllText(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowFileIo("Could not open file", path, errno);
    std::string result;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            ThrowFileIo("Could not read file", path, error);
        }
        // Zero bytes mean the end of the file, so its size is never asked for and an empty file
        // gives an empty string.
        if (got == 0) break;
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return result;
}

void File::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void File::WriteAllText(const std::string& path, const std::string& text) {
    WriteAtomically(path, text.data(), text.size());
}

void File::WriteAtomically(const std::string& path, const char* data, std::size_t size) {
    if (path.empty()) throw ArgumentException("The path is empty.");
    std::string temporary = TemporaryName(path);
    // O_EXCL makes the open fail if the name is already taken, so a leftover temporary file is
    // never written into.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) ThrowFileIo("Could not write file", path, errno);
    // The sync must come before the rename, or a crash could leave the new name pointing at data
    // that never reached the disk.
    bool ok = WriteFully(fd, data, size) && ::fsync(fd) == 0;
    int error = errno;
    // A failed close counts as a failed write, but an earlier error is kept because it is the
    // cause. The value in error matters only once ok is false.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        ThrowFileIo("Could not write file", path, error);
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    std::string folder = Path::GetDirectoryName(path);
    // A bare file name has an empty folder part, which stands for the current folder.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowFileIo("Could not delete file", path, errno);
}

}  // namespace engine
