/*
 * Pages through a slice that the caller has already obtained, so a page load has nothing to wait
 * for and settles at once. Open swaps the slice and decides whether paging restarts; LoadPage and
 * Bind then read the same _images.
 */
#include "gallery/photo/PhotoGalleryImagesWindow.h"

#include "gallery/photo/PhotoSceneParts.h"

namespace corvalin {

PhotoGalleryImagesWindow* PhotoGalleryImagesWindow::Build(engine::Transform* parent, SimpleTutorialView* tutorialView,
                                                          const char* name) {
    engine::GameObject* window = engine::GameObject::Create<engine::RectTransform>(name, parent);
    window->SetActive(false);
    photo_scene::ListParts parts = photo_scene::BuildListParts(window->transform());
    SceneValues values;
    values.holder = parts.holder;
    values.pages = parts.pages;
    values.errorHandlingSettings = parts.errorHandlingSettings;
    values.canvasGroup = parts.canvasGroup;
    values.bottomPanelTransform = parts.bottomPanelTransform;
    values.tutorialView = tutorialView;
    PhotoGalleryImageItemAdvanced* item = PhotoGalleryImageItemAdvanced::Build(window->transform());
    item->gameObject()->SetActive(false);
    values.itemTemplate = item;
    return window->AddComponent<PhotoGalleryImagesWindow>(values);
}

void PhotoGalleryImagesWindow::Open(ArraySlice<ImageInfoData> images) {
    // Slices may share one array, so the array alone does not identify a folder: start 0, length
    // 12 and start 12, length 5 are different folders. The comparison must come before the move
    // below.
    const bool sameFolder = images.BackingArray() == _images.BackingArray() &&
                            images.StartIndex() == _images.StartIndex() && images.Length() == _images.Length();
    // Stored before the restart, so that a page loaded by it sees the new folder.
    _images = std::move(images);
    if (!sameFolder) RestartAtFirstPage();
}

void PhotoGalleryImagesWindow::LoadPage(int, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    // Ten pictures give (10 + 8) / 9 = 2 pages, but an empty slice gives 0, so the reason is
    // reported through onFailure.
    if (_images.Length() == 0) {
        if (onFailure) onFailure(NOTHING_TO_SHOW);
        return;
    }
    if (onSuccess) onSuccess();
}

}  // namespace corvalin
