// Whole-file reads and writes. Writes are atomic: the bytes go to a temporary file in the same
// folder, are flushed to the disk, and the temporary file is renamed over the target, so a crash
// or a full disk leaves either the old file or the new one, never a truncated one.
// Failures throw engine::FileNotFoundException (missing file on read) or engine::IOException.
// Any thread; two threads writing the same path at once leave one of the two contents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class File {
public:
    static bool Exists(const std::string& path);  // a regular file (not a folder)

    static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
    static std::string ReadAllText(const std::string& path);  // bytes as they are (UTF-8 text)

    static void WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static void WriteAllText(const std::string& path, const std::string& text);

    // Removes the file; a missing file is not an error. A folder at the path is an IOException.
    static void Delete(const std::string& path);

private:
    static void WriteAtomically(const std::string& path, const char* data, std::size_t size);
};

}  // namespace engine
