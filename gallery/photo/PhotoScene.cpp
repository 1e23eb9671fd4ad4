/*
 * Builds the objects of the photo screens under one root, in the order their links need. The
 * executor comes first because the gallery takes it as a constructor argument, and the gallery is
 * then handed to the folders window.
 */
#include "gallery/photo/PhotoScene.h"

#include "engine/kernel/GameObject.h"
#include "gallery/photo/AdvancedPhotoViewer.h"
#include "gallery/photo/LocalImageGallery.h"
#include "gallery/photo/PhotoGalleryFoldersWindow.h"
#include "gallery/photo/PhotoGalleryImagesWindow.h"
#include "gallery/photo/PhotoViewerWindow.h"

namespace corvalin {

void BuildPhotoWindows(engine::Transform* windowRoot) {
    engine::GameObject* bridge = engine::GameObject::Create("LocalImageGallery", windowRoot);
    auto* executor = bridge->AddComponent<ThreadedExecutor>();
    auto* gallery = bridge->AddComponent<LocalImageGallery>(executor);
    PhotoGalleryFoldersWindow::Build(windowRoot, gallery);
    PhotoGalleryImagesWindow::Build(windowRoot);
    // The viewer must exist before its window, because PhotoViewerWindow::Build looks up the
    // viewer's control sets by name and hangs the buttons on them.
    AdvancedPhotoViewer* viewer = AdvancedPhotoViewer::Build(windowRoot);
    PhotoViewerWindow::Build(windowRoot, viewer);
}

}  // namespace corvalin
