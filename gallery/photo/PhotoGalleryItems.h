// The entries of the photo lists. Each shows a thumbnail, a name and a button; the list binds an
// entry with Init and gives it back with Cleanup, which unsubscribes its click (a thumbnail load
// already running is not stopped). An entry recycled before its thumbnail arrives applies that
// thumbnail only if it still shows the address it asked for, so a late picture never lands on the
// entry of another folder or picture.
//
// PhotoGalleryFolderItem: a folder with its picture count ("image_count_format") and the first
// picture's thumbnail; its click opens the folder's pictures. PhotoGalleryImageItemAdvanced: one
// picture of a folder by index; its click opens the viewer there. PhotoGalleryImageItem: an older
// entry of one picture record whose click does nothing.
// Scene components, main thread only.
#pragma once

#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/util/ArraySlice.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "proto/AndroidMessages.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

// The parts every photo entry has, and the guarded thumbnail loads.
class PhotoGalleryItemBase : public InjectedBehaviour {
public:
    struct SceneValues {
        engine::ui::RawImage* thumbnailImage = nullptr;
        engine::ui::Text* nameText = nullptr;
        VRButton* vrButton = nullptr;
    };

    void Cleanup();

    engine::ui::RawImage* thumbnailImage() const { return _thumbnailImage.get(); }
    engine::ui::Text* nameText() const { return _nameText.get(); }
    VRButton* vrButton() const { return _vrButton.get(); }
    // The local path of the thumbnail the entry shows or waits for.
    const std::string& thumbnailPath() const { return _thumbnailPath; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    explicit PhotoGalleryItemBase(const SceneValues& values);
    PhotoGalleryItemBase(const PhotoGalleryItemBase& other);

    // An entry object under `parent` with its thumbnail, name label and button.
    static SceneValues BuildParts(engine::Transform* parent, const char* name);
    // The click runs `action` (replacing the entry's own earlier one).
    void Subscribe(std::function<void()> action);
    // Reads "file://" + path through a web request and sets its texture, whatever the outcome, if the
    // entry still shows that path then; nothing is logged.
    void LoadThumbnailByRequest(const std::string& path);
    // Loads the picture through TextureExtensions (a failure is logged, the thumbnail kept).
    void LoadThumbnailTexture(const std::string& path);

    engine::Ref<engine::ui::RawImage> _thumbnailImage;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<VRButton> _vrButton;

private:
    std::string _thumbnailPath;
    engine::EventToken _click = 0;
};

class PhotoGalleryFolderItem : public PhotoGalleryItemBase {
public:
    static constexpr const char* COUNT_FORMAT_KEY = "image_count_format";

    PhotoGalleryFolderItem(const SceneValues& values, engine::ui::Text* count)
        : PhotoGalleryItemBase(values), _count(count) {}
    PhotoGalleryFolderItem(const PhotoGalleryFolderItem& other) : PhotoGalleryItemBase(other), _count(other._count) {}

    static PhotoGalleryFolderItem* Build(engine::Transform* parent, const char* name = "PhotoGalleryFolderItem");

    void Init(const BucketInfoData& bucket, ArraySlice<ImageInfoData> images);
    void OpenFolder();

    engine::ui::Text* countText() const { return _count.get(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    Inject<Navigation> _navigation{this};
    engine::Ref<engine::ui::Text> _count;
    ArraySlice<ImageInfoData> _images;
};

class PhotoGalleryImageItemAdvanced : public PhotoGalleryItemBase {
public:
    explicit PhotoGalleryImageItemAdvanced(const SceneValues& values) : PhotoGalleryItemBase(values) {}
    PhotoGalleryImageItemAdvanced(const PhotoGalleryImageItemAdvanced& other) = default;

    static PhotoGalleryImageItemAdvanced* Build(engine::Transform* parent, const char* name = "PhotoGalleryImageItem");

    void Init(ArraySlice<ImageInfoData> images, int id);
    void OpenPhoto();

    const ImageInfoData& ImageInfo() const { return _images[_id]; }
    int id() const { return _id; }

private:
    Inject<Navigation> _navigation{this};
    ArraySlice<ImageInfoData> _images;
    int _id = 0;
};

class PhotoGalleryImageItem : public PhotoGalleryItemBase {
public:
    explicit PhotoGalleryImageItem(const SceneValues& values) : PhotoGalleryItemBase(values) {}
    PhotoGalleryImageItem(const PhotoGalleryImageItem& other) = default;

    void Init(const ImageInfoData& imageInfo);
    void OpenPhoto() {}

private:
    ImageInfoData _imageInfo;
};

}  // namespace corvalin
