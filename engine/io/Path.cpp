/*
 * Works on the text alone by looking for the last '/' or the last '.'. Both extension functions
 * start from GetFileName, so a dot in a folder name is never taken for an extension.
 */
#include "engine/io/Path.h"

namespace engine {

std::string Path::Combine(std::string_view first, std::string_view second) {
    if (first.empty()) return std::string(second);
    if (second.empty()) return std::string(first);
    if (second.front() == '/') return std::string(second);
    std::string result(first);
    if (result.back() != '/') result.push_back('/');
    result.append(second);
    return result;
}

std::string Path::GetFileName(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Path::GetDirectoryName(std::string_view path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    // Keeps the root: "/a" gives "/", not an empty text.
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string Path::GetExtension(std::string_view path) {
    std::string name = GetFileName(path);
    auto dot = name.find_last_of('.');
    // A trailing dot is no extension: "name." gives empty. A leading dot does count, so ".profile"
    // is all extension.
    if (dot == std::string::npos || dot + 1 == name.size()) return {};
    return name.substr(dot);
}

std::string Path::GetFileNameWithoutExtension(std::string_view path) {
    std::string name = GetFileName(path);
    auto dot = name.find_last_of('.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace engine
