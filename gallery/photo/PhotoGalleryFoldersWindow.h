// The phone's picture folders, scene object "PhotoFoldersWindow", 9 a page, each with its picture
// count and first thumbnail; choosing one opens its pictures. The first page asks the gallery
// bridge for the data (showing the search text while it waits); what arrives is kept for the run,
// so reopening the window shows the same folders at once without asking the Java side again.
// Before the data arrives the window reports one page. A failed pull or parse fails the waiting
// page with the error text, and the next page load asks again. A folder without pictures is left
// out (logged). The Tutorial button opens the simple tutorial. Scene component, main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/PromiseTimer.h"
#include "gallery/photo/ImageGalleryData.h"
#include "gallery/photo/LocalImageGallery.h"
#include "gallery/photo/PhotoGalleryItems.h"
#include "gallery/photo/PhotoListWindow.h"

namespace corvalin {

class PhotoGalleryFoldersWindow : public PhotoListWindow<PhotoGalleryFolderItem> {
public:
    struct SceneValues : PhotoListWindow<PhotoGalleryFolderItem>::SceneValues {
        LocalImageGallery* localImageGallery = nullptr;
        engine::GameObject* searchPhotoText = nullptr;
    };

    PhotoGalleryFoldersWindow() : PhotoGalleryFoldersWindow(SceneValues{}) {}
    explicit PhotoGalleryFoldersWindow(const SceneValues& values);
    PhotoGalleryFoldersWindow(const PhotoGalleryFoldersWindow& other);
    ~PhotoGalleryFoldersWindow() override;

    static PhotoGalleryFoldersWindow* Build(engine::Transform* parent, LocalImageGallery* gallery,
                                            SimpleTutorialView* tutorialView = nullptr,
                                            const char* name = "PhotoFoldersWindow");

    void Open() {}

    int TotalCount() const override { return _alreadyLoaded ? static_cast<int>(_folderIdentifiers.size()) : 1; }
    bool alreadyLoaded() const { return _alreadyLoaded; }
    const std::vector<std::int64_t>& folderIdentifiers() const { return _folderIdentifiers; }
    const BucketDictionary* folders() const { return _folders.get(); }

    void OnImageInfoReceived(FoldersPtr folders, ImagesPtr images);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Init() override;
    void Tick() override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    void Bind(PhotoGalleryFolderItem* item, int id) override;

private:
    void OnImageInfoFailed(const std::string& errorText);
    void SetSearchTextShown(bool shown);

    engine::Ref<LocalImageGallery> _localImageGallery;
    engine::Ref<engine::GameObject> _searchPhotoText;
    FoldersPtr _folders;
    std::vector<std::int64_t> _folderIdentifiers;
    ImagesPtr _images;
    bool _alreadyLoaded = false;
    std::optional<std::string> _failure;
    std::unique_ptr<engine::PromiseTimer> _timer;
    engine::EventToken _received = 0;
    engine::EventToken _failed = 0;
};

}  // namespace corvalin
