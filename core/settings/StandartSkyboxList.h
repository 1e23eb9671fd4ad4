// The skybox list: a data asset of the app, handed to start-up by the platform scene. Built-in
// skyboxes carry their picture; downloadable ones the address of it. Titles are unique across both
// lists and the list holds at least one skybox. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/settings/SkyboxTable.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace corvalin {

struct BuiltInSkyboxDefinition {
    std::string Title;
    std::shared_ptr<engine::Sprite> Thumbnail;
    std::shared_ptr<engine::Texture2D> Texture;
};

struct DownloadableSkyboxDefinition {
    std::string Title;
    std::shared_ptr<engine::Sprite> Thumbnail;
    std::string Url;
};

class StandartSkyboxList {
public:
    StandartSkyboxList() = default;
    StandartSkyboxList(std::vector<BuiltInSkyboxDefinition> builtIn, std::vector<DownloadableSkyboxDefinition> downloadable)
        : _builtInSkyboxes(std::move(builtIn)), _downloadableSkyboxes(std::move(downloadable)) {}

    // A new table with new entries on every call: the built-in skyboxes in list order, then the
    // downloadable ones. A title that is there already is skipped (with a warning): the first wins.
    SkyboxTable GetSkyboxes() const;

    const std::vector<BuiltInSkyboxDefinition>& builtInSkyboxes() const { return _builtInSkyboxes; }
    const std::vector<DownloadableSkyboxDefinition>& downloadableSkyboxes() const { return _downloadableSkyboxes; }

private:
    std::vector<BuiltInSkyboxDefinition> _builtInSkyboxes;
    std::vector<DownloadableSkyboxDefinition> _downloadableSkyboxes;
};

}  // namespace corvalin
