/*
 * Wraps std::filesystem and mkdir so that failures leave as engine exceptions. The std::filesystem
 * calls are given an error_code, which ThrowIo turns into the exception with the path in its text.
 * Both listings share List, and both ways of creating folders use Exists to tell a folder that is
 * already there from a real failure.
 */
#include "engine/io/Directory.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/io/Path.h"
#include "engine/kernel/Exceptions.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void ThrowIo(const std::string& what, const std::string& path, const std::error_code& error) {
    if (error == std::errc::no_such_file_or_directory)
        throw FileNotFoundException("Could not find a part of the path '" + path + "'.");
    throw IOException(what + " '" + path + "': " + error.message());
}

std::vector<std::string> List(const std::string& path, bool folders) {
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error) ThrowIo("Could not list folder", path, error);
    std::vector<std::string> names;
    for (const auto& entry : it) {
        // An entry whose kind cannot be read counts as neither folder nor file and is left out,
        // instead of failing the whole listing.
        std::error_code kindError;
        bool isFolder = entry.is_directory(kindError);
        bool isFile = entry.is_regular_file(kindError);
        if (folders ? isFolder : isFile) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (auto& name : names) name = Path::Combine(path, name);
    return names;
}

}  // namespace

bool Directory::Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

void Directory::CreateDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // An error is ignored when the folder is there afterwards, for example because another process
    // made it meanwhile.
    if (error && !Exists(path)) ThrowIo("Could not create folder", path, error);
}

void Directory::CreatePrivateDirectory(const std::string& path) {
    if (path.empty()) throw ArgumentException("The path is empty.");
    fs::path partial;
    // Builds the path up one part at a time: "/a/b" tries "/", "/a", then "/a/b". Trying mkdir
    // before looking leaves no gap between check and creation.
    for (const auto& part : fs::path(path)) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        // Saved first, because the Exists call may overwrite errno.
        int error = errno;
        if (Exists(partial.string())) continue;
        // EEXIST at this point means something other than a folder has the name, so it is reported
        // as ENOTDIR.
        ThrowIo("Could not create folder", path, std::error_code(error == EEXIST ? ENOTDIR : error, std::generic_category()));
    }
}

std::vector<std::string> Directory::GetFiles(const std::string& path) { return List(path, false); }

std::vector<std::string> Directory::GetDirectories(const std::string& path) { return List(path, true); }

void Directory::Delete(const std::string& path, bool recursive) {
    std::error_code error;
    if (recursive) {
        fs::remove_all(path, error);
    } else {
        // Without recursive, a folder that still has entries is an error and stays.
        fs::remove(path, error);
    }
    if (error && error != std::errc::no_such_file_or_directory) ThrowIo("Could not delete folder", path, error);
}

}  // namespace engine
