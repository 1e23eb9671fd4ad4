/*
 * Presents one folder on a reusable tile: a name, a count and a picture borrowed from its first
 * file. SetFolder starts the thumbnail load and records its address, and Unbind uses that record
 * to hand the texture back to the cache. Unlike the file tile it keeps no reference to the files
 * and listens to none of them. Unbind therefore has to run before the tile is given another
 * folder.
 */
#include "gallery/localvideo/LocalVideosFolderItem.h"

#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/net/WebRequest.h"
#include "gallery/localvideo/LocalVideoFileInfo.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

LocalVideosFolderItem::LocalVideosFolderItem(const SceneValues& values)
    : _vrButton(values.vrButton),
      _thumbnail(values.thumbnail),
      _nameText(values.nameText),
      _count(values.count),
      _defaultTexture(values.defaultTexture) {}

// A copy is a fresh tile over the copied scene pieces: nothing bound, nothing loading.
LocalVideosFolderItem::LocalVideosFolderItem(const LocalVideosFolderItem& other)
    : engine::Component(other),
      _vrButton(other._vrButton),
      _thumbnail(other._thumbnail),
      _nameText(other._nameText),
      _count(other._count),
      _defaultTexture(other._defaultTexture) {}

// The texture is not remapped, since clones share it.
void LocalVideosFolderItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_vrButton);
    map.Remap(_thumbnail);
    map.Remap(_nameText);
    map.Remap(_count);
}

void LocalVideosFolderItem::SetName(const std::string& name) {
    if (_nameText) _nameText->SetText(name);
}

void LocalVideosFolderItem::SetFolder(const std::vector<std::shared_ptr<LocalVideoFileInfo>>& files) {
    // The count is written before the early returns, so an empty folder still shows its number.
    if (_count) _count->SetText(LocalisationProvider::GetFormattedValues("video_count_format", files.size()));
    if (files.empty() || !files.front()) return;
    const LocalVideoFileData& first = files.front()->FileData;
    // Returning here changes neither the picture nor _hasThumbnail; it relies on Unbind having
    // reset both.
    if (!first.has_metadata() || first.metadata().pathtotumbnail().empty()) return;
    const std::string& path = first.metadata().pathtotumbnail();
    // Set when the load is asked for, not when it ends, so Unbind also returns a texture whose
    // load was cut short.
    _hasThumbnail = true;
    _thumnailUrl = engine::WebRequest::LocalFileUrl(path);
    StopThumbnail();
    _thumbnailLoad = TextureExtensions::GoodOldLoadLocalTexture(_thumbnail.get(), path);
}

void LocalVideosFolderItem::SetOpenFolder(std::function<void()> action) {
    if (!_vrButton) return;
    _vrButton->OnButtonClick.RemoveAllListeners();
    _vrButton->OnButtonClick.AddListener(std::move(action));
}

void LocalVideosFolderItem::Unbind() {
    StopThumbnail();
    if (_hasThumbnail) {
        _hasThumbnail = false;
        // The flag is lowered first and lets the return happen once per request, however often
        // Unbind is called. The address itself stays readable afterwards.
        TextureExtensions::ReturnTextureToCache(_thumnailUrl);
    }
    if (_thumbnail) _thumbnail->SetTexture(_defaultTexture);
}

void LocalVideosFolderItem::StopThumbnail() {
    // A load that has ended (also one the pump stopped when it went) has nothing left to stop.
    if (_thumbnailLoad && !_thumbnailLoad.isDone()) AsyncManager::CancelRoutine(_thumbnailLoad);
    // Dropping the handle also forgets a finished load, so it is not examined again.
    _thumbnailLoad = {};
}

std::string LocalVideosFolderItem::Name() const { return _nameText ? _nameText->text() : std::string(); }
std::string LocalVideosFolderItem::Count() const { return _count ? _count->text() : std::string(); }

}  // namespace corvalin
