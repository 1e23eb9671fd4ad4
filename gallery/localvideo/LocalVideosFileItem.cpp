/*
 * Shows one video file on a reusable tile and keeps it current while the file's data changes.
 * Attach lets the old file go, writes the texts the path allows, applies metadata if there is any
 * and then listens to the holder. Each later event runs through OnUpdateFileData into SetMetadata,
 * which may start a thumbnail load. _file and _fileListener belong together: the token is valid
 * only for the holder it came from, so both change in Attach and Deattach.
 */
#include "gallery/localvideo/LocalVideosFileItem.h"

#include "core/async/AsyncManager.h"
#include "core/util/NumericExtension.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gallery/localvideo/LocalVideoFileInfo.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"

namespace corvalin {

LocalVideosFileItem::LocalVideosFileItem(const SceneValues& values)
    : _thumbnail(values.thumbnail),
      _nameText(values.nameText),
      _duration(values.duration),
      _vrButton(values.vrButton),
      _defaultTexture(values.defaultTexture) {}

// A copy is a fresh tile over the copied scene pieces: no file, nothing loading.
LocalVideosFileItem::LocalVideosFileItem(const LocalVideosFileItem& other)
    : InjectedBehaviour(other),
      _thumbnail(other._thumbnail),
      _nameText(other._nameText),
      _duration(other._duration),
      _vrButton(other._vrButton),
      _defaultTexture(other._defaultTexture) {}

LocalVideosFileItem::~LocalVideosFileItem() {
    // The holder is shared and can outlive the tile, so the listener must not stay behind in its
    // event.
    if (_file) _file->OnUpdateFileData.Remove(_fileListener);
}

// Only scene pieces are remapped; the default texture is a shared resource that a clone keeps
// using.
void LocalVideosFileItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_thumbnail);
    map.Remap(_nameText);
    map.Remap(_duration);
    map.Remap(_vrButton);
}

void LocalVideosFileItem::Attach(std::shared_ptr<LocalVideoFileInfo> info) {
    // Runs even when the same file is attached again, so a tile never has two listeners. A null
    // info stops after this step.
    Deattach();
    _file = std::move(info);
    if (!_file) return;
    // The path title goes in first and metadata, if present, overwrites it in the same call.
    if (_nameText) _nameText->SetText(LocalVideoItemDescription::TitleFromPath(_file->FileData.path()));
    if (_duration) _duration->SetText("");
    if (_file->FileData.has_metadata()) SetMetadata(_file->FileData.metadata());
    engine::Ref<LocalVideosFileItem> self(this);
    _fileListener = _file->OnUpdateFileData.Add([self] {
        if (self) self->OnUpdateFileData();
    });
}

void LocalVideosFileItem::Deattach() {
    // The load is stopped before the default picture is set, otherwise it could still draw over
    // it. Calling this twice does no harm.
    StopThumbnail();
    if (_file) _file->OnUpdateFileData.Remove(_fileListener);
    _fileListener = 0;
    _file = nullptr;
    if (_thumbnail) _thumbnail->SetTexture(_defaultTexture);
}

void LocalVideosFileItem::OnUpdateFileData() {
    if (_file && _file->FileData.has_metadata()) SetMetadata(_file->FileData.metadata());
}

void LocalVideosFileItem::SetMetadata(const LocalVideoFileMetadata& metadata) {
    // Metadata replaces the path title even when its own title is empty, which leaves the label
    // blank.
    if (_nameText) _nameText->SetText(metadata.title());
    if (_duration) _duration->SetText(NumericExtension::ToTimeFormat(static_cast<std::int64_t>(metadata.duration())));
    // Metadata without a thumbnail path leaves the current picture, and a load already running,
    // untouched.
    if (!metadata.pathtotumbnail().empty()) LoadThumbnail(metadata.pathtotumbnail());
}

void LocalVideosFileItem::LoadThumbnail(const std::string& path) {
    StopThumbnail();
    _thumbnailLoad = TextureExtensions::GoodOldLoadLocalTexture(_thumbnail.get(), path);
}

void LocalVideosFileItem::StopThumbnail() {
    // A load that has ended (also one the pump stopped when it went) has nothing left to stop.
    if (_thumbnailLoad && !_thumbnailLoad.isDone()) AsyncManager::CancelRoutine(_thumbnailLoad);
    // An empty handle makes the next stop do nothing.
    _thumbnailLoad = {};
}

void LocalVideosFileItem::SetOpenFile(std::function<void()> action) {
    if (!_vrButton) return;
    // Tiles are reused, so without this a click would also open the files bound earlier.
    _vrButton->OnButtonClick.RemoveAllListeners();
    _vrButton->OnButtonClick.AddListener(std::move(action));
}

void LocalVideosFileItem::OnRectTransformDimensionsChange() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    auto* collider = GetComponent<engine::BoxCollider>();
    // Nothing to follow when the tile has a plain transform or no collider.
    if (!rect || !collider) return;
    const engine::Vector2 size = rect->rect().size();
    const engine::Vector3 current = collider->size();
    // Depth is not compared. Going from 0.6 x 0.6 to 0.5 x 0.6 sets {0.5, 0.6, 0}; an equal size
    // skips the write.
    if (current.x != size.x || current.y != size.y) collider->SetSize({size.x, size.y, 0});
}

std::string LocalVideosFileItem::Name() const { return _nameText ? _nameText->text() : std::string(); }
std::string LocalVideosFileItem::Duration() const { return _duration ? _duration->text() : std::string(); }

}  // namespace corvalin
