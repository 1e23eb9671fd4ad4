/*
 * Turns the two definition lists into one skybox table, going through the built-in list first, so
 * that a built-in skybox wins over a downloadable one of the same title.
 */
#include "core/settings/StandartSkyboxList.h"

#include "core/async/AppLog.h"
#include "core/settings/BuiltInSkybox.h"
#include "core/settings/DownloadableSkybox.h"

namespace corvalin {

namespace {

void AddOrWarn(SkyboxTable& table, const std::string& title, std::shared_ptr<AbstractSkybox> skybox) {
    // The table receives its own copy of the title, which leaves this one intact for the warning;
    // a refused skybox is dropped.
    if (!table.Add(title, std::move(skybox))) {
        AppLog::w("StandartSkyboxList", "The skybox title \"" + title + "\" is listed twice; the first one is used");
    }
}

}  // namespace

SkyboxTable StandartSkyboxList::GetSkyboxes() const {
    SkyboxTable table;
    // The sum is an upper bound, as repeated titles are left out.
    table.Reserve(_builtInSkyboxes.size() + _downloadableSkyboxes.size());
    for (const BuiltInSkyboxDefinition& definition : _builtInSkyboxes) {
        AddOrWarn(table, definition.Title, std::make_shared<BuiltInSkybox>(definition.Thumbnail, definition.Texture));
    }
    for (const DownloadableSkyboxDefinition& definition : _downloadableSkyboxes) {
        AddOrWarn(table, definition.Title, std::make_shared<DownloadableSkybox>(definition.Thumbnail, definition.Url));
    }
    return table;
}

}  // namespace corvalin
