// Folders: existence, creation, listing, removal. Failures throw engine::IOException
// (engine::FileNotFoundException for a missing folder on listing). Any thread.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Directory {
public:
    static bool Exists(const std::string& path);
    // Creates the folder and any missing parents; an existing folder is not an error.
    static void CreateDirectory(const std::string& path);
    // As CreateDirectory, but each folder it makes is readable by the user alone (mode 0700, set
    // at creation). Folders that exist already keep their mode: nothing is ever chmod'ed.
    static void CreatePrivateDirectory(const std::string& path);
    // Full paths (the folder combined with each name) of the regular files / sub-folders directly
    // inside the folder, sorted by name so that listings are the same on every run.
    static std::vector<std::string> GetFiles(const std::string& path);
    static std::vector<std::string> GetDirectories(const std::string& path);
    // Removes the folder; with `recursive`, everything inside it first. A missing folder is not an
    // error.
    static void Delete(const std::string& path, bool recursive = false);
};

}  // namespace engine
