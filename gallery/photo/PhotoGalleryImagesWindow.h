// The pictures of one folder, scene object "PhotoFilesWindow": the folder's slice of the gallery's
// pictures (a view, never copied), 9 a page; an empty folder fails its page with "Nothing to show".
// Opening another folder starts on its first page; Back from the viewer keeps the page the user left.
// The Tutorial button opens the video tutorial. Scene component, main thread only.
#pragma once

#include "core/util/ArraySlice.h"
#include "gallery/photo/PhotoGalleryItems.h"
#include "gallery/photo/PhotoListWindow.h"
#include "proto/AndroidMessages.h"

namespace corvalin {

class PhotoGalleryImagesWindow : public PhotoListWindow<PhotoGalleryImageItemAdvanced> {
public:
    static constexpr const char* NOTHING_TO_SHOW = "Nothing to show";

    PhotoGalleryImagesWindow() : PhotoGalleryImagesWindow(SceneValues{}) {}
    explicit PhotoGalleryImagesWindow(const SceneValues& values) : PhotoListWindow(values) {}
    PhotoGalleryImagesWindow(const PhotoGalleryImagesWindow& other) : PhotoListWindow(other) {}

    static PhotoGalleryImagesWindow* Build(engine::Transform* parent, SimpleTutorialView* tutorialView = nullptr,
                                           const char* name = "PhotoFilesWindow");

    void Open(ArraySlice<ImageInfoData> images);

    int TotalCount() const override { return _images.Length(); }
    const ArraySlice<ImageInfoData>& images() const { return _images; }

    void Awake() override { BuildBottomPanel(&SimpleTutorialView::OpenVideoTutorial); }

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    void Bind(PhotoGalleryImageItemAdvanced* item, int id) override {
        if (item) item->Init(_images, id);
    }

private:
    ArraySlice<ImageInfoData> _images;
};

}  // namespace corvalin
