// An older flat panel of every picture of the phone (no folders), 9 a page, that talks to the Java
// gallery itself; nothing in the app opens it. Each enable, until the pictures have arrived, it
// shows its loading text, makes its own Java gallery and asks it for the pictures; the answer is
// posted to the main thread, where the image list is pulled and parsed (in list order) and the page
// waiting for it is bound. A failed pull or parse is logged (tag "LocalPhotoPanel") and leaves the
// page waiting; the next enable asks again. Scene component, main thread only.
#pragma once

#include <memory>

#include "core/util/ArraySlice.h"
#include "engine/java/JavaObject.h"
#include "gallery/photo/LocalImageGalleryHandler.h"
#include "gallery/photo/PhotoGalleryItems.h"
#include "ui/menus/AbstractPaginatedMenu.h"

namespace corvalin {

class LocalPhotoPanel : public AbstractPaginatedMenu<PhotoGalleryImageItemAdvanced> {
public:
    static constexpr const char* TAG = "LocalPhotoPanel";

    struct SceneValues : AbstractPaginatedMenu<PhotoGalleryImageItemAdvanced>::SceneValues {
        engine::GameObject* loadingText = nullptr;
    };

    explicit LocalPhotoPanel(const SceneValues& values);
    LocalPhotoPanel(const LocalPhotoPanel& other);
    ~LocalPhotoPanel() override;

    int PerPage() const override { return 9; }
    int TotalPages() const override { return (TotalCount() + 8) / 9; }
    void SetTotalPages(int) override {}
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 0.5f; }
    int TotalCount() const { return _images.Length(); }
    bool loaded() const { return _loaded; }

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override { return id >= 0 && id <= TotalCount() - 1; }
    void Bind(PhotoGalleryImageItemAdvanced* item, int id) override {
        if (item) item->Init(_images, id);
    }
    void Unbind(PhotoGalleryImageItemAdvanced* item) override {
        if (item) item->Cleanup();
    }

private:
    void LoadImages();
    void OnLoad();

    engine::Ref<engine::GameObject> _loadingText;
    std::shared_ptr<LocalImageGalleryHandler> _localImageGalleryHandler;
    engine::java::JavaObject _localImageGalleryPlugin;
    bool _loaded = false;
    PageLoaded _onLoading;
    ArraySlice<ImageInfoData> _images;
};

}  // namespace corvalin
