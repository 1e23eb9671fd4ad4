// The videos of one folder, scene object "LocalVideoFilesWindow". Stands in until the local video
// screens are built: it keeps the files and the folder name it was given. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class LocalVideoFileInfo;

class LocalVideoFilesWindow : public PlaceholderWindow<EnvironmentType::Skybox> {
public:
    using Files = std::vector<std::shared_ptr<LocalVideoFileInfo>>;

    void Open(const Files& files, const std::string& folderName) {
        Opened();
        _files = files;
        _folderName = folderName;
    }

    const Files& files() const { return _files; }
    const std::string& folderName() const { return _folderName; }

private:
    Files _files;
    std::string _folderName;
};

}  // namespace corvalin
