// Path text operations on '/'-separated paths, as the system writes them. Pure functions over
// text: nothing here touches the file system. Any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Path {
public:
    // Joins two paths with one '/'. An empty part yields the other; an absolute second part
    // (starting with '/') replaces the first, as the platform's path combine does.
    static std::string Combine(std::string_view first, std::string_view second);
    template <typename... Rest>
    static std::string Combine(std::string_view first, std::string_view second, Rest... rest) {
        return Combine(Combine(first, second), rest...);
    }

    // The part after the last '/', or the whole text when it has none.
    static std::string GetFileName(std::string_view path);
    // The part before the last '/' (without it); empty when the path has no '/'.
    static std::string GetDirectoryName(std::string_view path);
    // The extension with its dot ("photo.JPG" -> ".JPG"), empty when the file name has none.
    static std::string GetExtension(std::string_view path);
    static std::string GetFileNameWithoutExtension(std::string_view path);
};

}  // namespace engine
