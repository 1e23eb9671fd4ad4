/*
 * Fills recycled list entries and routes their clicks to navigation. Init stores the entry's data,
 * sets its texts, starts a thumbnail load and subscribes the click; Cleanup undoes only the
 * subscription. Both ways of loading record the wanted path in _thumbnailPath first and compare it
 * again when the texture arrives. That path is what links an answer to the entry's present
 * content.
 */
#include "gallery/photo/PhotoGalleryItems.h"

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "gallery/photo/PhotoSceneParts.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

namespace {

// The parameters are taken by value because the coroutine outlives its caller: references to the
// path could dangle across co_await, and the shared pointer keeps the request alive until its
// content is read.
engine::Routine ThumbnailRoutine(engine::Ref<PhotoGalleryItemBase> item, std::string path,
                                 std::shared_ptr<engine::WebRequest> request) {
    co_await request->SendWebRequest();
    auto texture = engine::DownloadHandlerTexture::GetContent(*request);
    // If an entry asked for a.jpg and was then bound to b.jpg, the late a.jpg fails the path test
    // and is dropped. The Ref test covers an entry destroyed meanwhile.
    if (item && item->thumbnailPath() == path && item->thumbnailImage()) item->thumbnailImage()->SetTexture(texture);
}

}  // namespace

PhotoGalleryItemBase::PhotoGalleryItemBase(const SceneValues& values)
    : _thumbnailImage(values.thumbnailImage), _nameText(values.nameText), _vrButton(values.vrButton) {}

// The thumbnail path and click token are not copied, so a clone has no subscription until its own
// Init.
PhotoGalleryItemBase::PhotoGalleryItemBase(const PhotoGalleryItemBase& other)
    : InjectedBehaviour(other),
      _thumbnailImage(other._thumbnailImage),
      _nameText(other._nameText),
      _vrButton(other._vrButton) {}

void PhotoGalleryItemBase::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_thumbnailImage);
    map.Remap(_nameText);
    map.Remap(_vrButton);
}

// The button's object is the root of the entry, with the thumbnail and name as its children. Build
// adds the item component to that same object.
PhotoGalleryItemBase::SceneValues PhotoGalleryItemBase::BuildParts(engine::Transform* parent, const char* name) {
    SceneValues values;
    values.vrButton = photo_scene::Button(parent, name, {0, 0, 0}, 0.6f);
    engine::Transform* item = values.vrButton->transform();
    values.thumbnailImage = photo_scene::Thumbnail(item, "Thumbnail", {0, 0.05f, 0});
    values.nameText = photo_scene::Label(item, "Name", {0, -0.2f, 0});
    return values;
}

void PhotoGalleryItemBase::Subscribe(std::function<void()> action) {
    if (!_vrButton) return;
    // An entry may be bound again without a Cleanup between; removing the old listener first keeps
    // one click from running two actions.
    _vrButton->OnButtonClick.RemoveListener(_click);
    _click = _vrButton->OnButtonClick.AddListener(std::move(action));
}

void PhotoGalleryItemBase::Cleanup() {
    if (_vrButton) _vrButton->OnButtonClick.RemoveListener(_click);
    // Zero marks that there is no subscription, so a repeated Cleanup does not present the old
    // token again. The path, texture and name stay until the next Init.
    _click = 0;
}

void PhotoGalleryItemBase::LoadThumbnailByRequest(const std::string& path) {
    // Recorded before the load starts, since the routine compares against it when it finishes.
    _thumbnailPath = path;
    AsyncManager::EvaluateRoutine(ThumbnailRoutine(engine::Ref<PhotoGalleryItemBase>(this), path,
                                                   engine::DownloadHandlerTexture::GetLocalTexture(path, true)));
}

void PhotoGalleryItemBase::LoadThumbnailTexture(const std::string& path) {
    _thumbnailPath = path;
    // The callback keeps its own copy of the path and a Ref, as both the caller's string and the
    // entry may be gone when the texture arrives.
    engine::Ref<PhotoGalleryItemBase> self(this);
    TextureExtensions::LoadLocalTexture(path, true, true)
        .Then([self, path](const TextureExtensions::TexturePtr& texture) {
            if (self && self->_thumbnailPath == path && self->_thumbnailImage)
                self->_thumbnailImage->SetTexture(texture);
        })
        .Catch([](const std::exception_ptr& error) {
            AppLog::e(TextureExtensions::TAG, engine::Clip(engine::Message(error)));
        });
}

// --- PhotoGalleryFolderItem ---

PhotoGalleryFolderItem* PhotoGalleryFolderItem::Build(engine::Transform* parent, const char* name) {
    SceneValues values = BuildParts(parent, name);
    // The count label is a child of the button as well, placed at -0.26, just below the name at
    // -0.2.
    engine::ui::Text* count = photo_scene::Label(values.vrButton->transform(), "Count", {0, -0.26f, 0});
    return values.vrButton->gameObject()->AddComponent<PhotoGalleryFolderItem>(values, count);
}

// The base remaps the shared parts; _count belongs to this class and must be remapped here, or a
// clone would go on writing to the original's label.
void PhotoGalleryFolderItem::RemapReferences(const engine::CloneMap& map) {
    PhotoGalleryItemBase::RemapReferences(map);
    map.Remap(_count);
}

void PhotoGalleryFolderItem::Init(const BucketInfoData& bucket, ArraySlice<ImageInfoData> images) {
    _images = std::move(images);
    if (_nameText) _nameText->SetText(bucket.name());
    if (_count) {
        _count->SetText(LocalisationProvider::GetFormattedValues(COUNT_FORMAT_KEY, std::to_string(_images.Length())));
    }
    // An empty slice has no first picture to read, so no load is started for it.
    if (_images.Length() > 0) LoadThumbnailByRequest(_images[0].thumbnailurl());
    engine::Ref<PhotoGalleryFolderItem> self(this);
    Subscribe([self] {
        if (self) self->OpenFolder();
    });
}

void PhotoGalleryFolderItem::OpenFolder() {
    CheckDependencies();
    // Passes on the slice stored by the latest Init, so a recycled entry opens the folder it shows
    // now.
    if (_navigation) _navigation->OpenPhotoFilesWindow(_images);
}

// --- PhotoGalleryImageItemAdvanced ---

PhotoGalleryImageItemAdvanced* PhotoGalleryImageItemAdvanced::Build(engine::Transform* parent, const char* name) {
    SceneValues values = BuildParts(parent, name);
    return values.vrButton->gameObject()->AddComponent<PhotoGalleryImageItemAdvanced>(values);
}

void PhotoGalleryImageItemAdvanced::Init(ArraySlice<ImageInfoData> images, int id) {
    // The slice and index must both be set before ImageInfo() is called below, as it reads
    // _images[_id]. The id counts within this slice and has to be less than its length.
    _images = std::move(images);
    _id = id;
    LoadThumbnailTexture(ImageInfo().thumbnailurl());
    if (_nameText) _nameText->SetText(ImageInfo().title());
    engine::Ref<PhotoGalleryImageItemAdvanced> self(this);
    Subscribe([self] {
        if (self) self->OpenPhoto();
    });
}

void PhotoGalleryImageItemAdvanced::OpenPhoto() {
    CheckDependencies();
    // Hands over the whole slice with the index, so the viewer receives the folder's other
    // pictures too.
    if (_navigation) _navigation->OpenPhotoViewerWindow(_images, _id);
}

// --- PhotoGalleryImageItem ---

void PhotoGalleryImageItem::Init(const ImageInfoData& imageInfo) {
    // Kept as a member because the parameter is a reference that may not outlive this call; the
    // lines below read the member.
    _imageInfo = imageInfo;
    LoadThumbnailByRequest(_imageInfo.thumbnailurl());
    if (_nameText) _nameText->SetText(_imageInfo.title());
    engine::Ref<PhotoGalleryImageItem> self(this);
    Subscribe([self] {
        if (self) self->OpenPhoto();
    });
}

}  // namespace corvalin
