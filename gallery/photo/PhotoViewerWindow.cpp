/*
 * Joins the photo viewer to the window system. Build creates the window's objects and places the
 * controls inside the viewer's own hierarchy, Awake makes the bottom row and the presenter, and
 * Open passes the pictures on. Show and Hide attach and detach the swipe handlers. Buttons take
 * another path: PhotoViewerControlsView publishes them in the container, where the presenter finds
 * them and binds them to the viewer.
 */
#include "gallery/photo/PhotoViewerWindow.h"

#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "gallery/photo/PhotoSceneParts.h"
#include "gallery/photo/PhotoViewerControlsView.h"
#include "ui/widgets/BottomButtons.h"

namespace corvalin {

PhotoViewerWindow::PhotoViewerWindow(const SceneValues& values)
    : _photoViewer(values.photoViewer),
      _outsideSwipableNonFlat(values.outsideSwipableNonFlat),
      _outsideSwipableFlat(values.outsideSwipableFlat),
      _bottomPanelTransform(values.bottomPanelTransform) {}

// Copies the scene references alone. The bottom panel and the presenter are held by unique_ptr and
// belong to one window, so a copy starts without them and makes its own in Awake.
PhotoViewerWindow::PhotoViewerWindow(const PhotoViewerWindow& other)
    : engine::Component(other),
      _photoViewer(other._photoViewer),
      _outsideSwipableNonFlat(other._outsideSwipableNonFlat),
      _outsideSwipableFlat(other._outsideSwipableFlat),
      _bottomPanelTransform(other._bottomPanelTransform) {}

PhotoViewerWindow::~PhotoViewerWindow() = default;

PhotoViewerWindow* PhotoViewerWindow::Build(engine::Transform* parent, AdvancedPhotoViewer* photoViewer,
                                            const char* name) {
    using engine::GameObject;
    GameObject* window = GameObject::Create(name, parent);
    // Deactivated before any component is added, so the components below are attached to an
    // inactive object.
    window->SetActive(false);
    SceneValues values;
    values.photoViewer = photoViewer;
    values.outsideSwipableNonFlat =
        GameObject::Create("OutsideSwipableNonFlat", window->transform())->AddComponent<OutsideSwipable>();
    values.outsideSwipableFlat =
        GameObject::Create("OutsideSwipableFlat", window->transform())->AddComponent<OutsideSwipable>();
    values.bottomPanelTransform = photo_scene::Anchor(window->transform(), "BottomPanel", {0, -1.1f, 0});

    // The controls sit with the viewer's two control sets, which the viewer shows one at a time.
    engine::GameObject* flat = photoViewer->transform()->Find("FlatControls")->gameObject();
    engine::GameObject* nonFlat = photoViewer->transform()->Find("NonFlatControls")->gameObject();
    PhotoViewerControlsPane flatPane = photo_scene::ControlsPane(flat->transform());
    PhotoViewerControlsPane nonFlatPane = photo_scene::ControlsPane(nonFlat->transform());
    VRProgressBar* aspectBar = photo_scene::ProgressBar(flat->transform(), "AspectBar", {0, -0.5f, 0});
    // The bar's limits are the viewer's own aspect limits, because the presenter passes the bar's
    // value straight to SetAspect.
    aspectBar->SetMinValue(AdvancedPhotoViewer::MIN_ASPECT);
    aspectBar->SetMaxValue(AdvancedPhotoViewer::MAX_ASPECT);
    // The view registers itself in Start, while the window makes the presenter in Awake. The
    // presenter's wait covers that gap, so the order of these two components does not matter for
    // the binding.
    window->AddComponent<PhotoViewerControlsView>(flatPane, nonFlatPane, aspectBar);
    return window->AddComponent<PhotoViewerWindow>(values);
}

// Passes each scene reference through the clone map. A new Ref field must be added here and in the
// copy constructor, or a cloned window will miss it.
void PhotoViewerWindow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_photoViewer);
    map.Remap(_outsideSwipableNonFlat);
    map.Remap(_outsideSwipableFlat);
    map.Remap(_bottomPanelTransform);
}

void PhotoViewerWindow::Awake() {
    if (_bottomPanelTransform && Container::GetInstance<BottomButtons>()) {
        _bottomPanel = std::make_unique<BottomPanel>(_bottomPanelTransform.get(), BottomPanel::Infos{}, true);
        _bottomPanel->CreateButtons();
    }
    // Made whether or not there is a bottom row. Its constructor already starts the wait that
    // binds the buttons.
    _constrolsPresenter = std::make_unique<PhotoViewerControlsPresenter>();
}

// Without a viewer the call does nothing. The slice is moved on, so the window keeps no picture
// list of its own.
void PhotoViewerWindow::Open(ArraySlice<ImageInfoData> images, int id) {
    if (_photoViewer) _photoViewer->SetPicture(std::move(images), id);
}

void PhotoViewerWindow::Show() {
    // The handlers capture this local Ref and not the window, and test it at each swipe.
    engine::Ref<AdvancedPhotoViewer> viewer = _photoViewer;
    for (OutsideSwipable* swipable : {_outsideSwipableNonFlat.get(), _outsideSwipableFlat.get()}) {
        if (!swipable) continue;
        // The handlers are assigned, not added, so a repeated Show replaces them and a swipe still
        // moves by one picture.
        swipable->OnRight = [viewer] {
            if (viewer) viewer->ScrollBackward();
        };
        swipable->OnLeft = [viewer] {
            if (viewer) viewer->ScrollForward();
        };
    }
}

// Clears the handlers so that swipes no longer reach the viewer while the window is hidden; the
// next Show sets them again.
void PhotoViewerWindow::Hide() {
    for (OutsideSwipable* swipable : {_outsideSwipableNonFlat.get(), _outsideSwipableFlat.get()}) {
        if (!swipable) continue;
        swipable->OnRight = nullptr;
        swipable->OnLeft = nullptr;
    }
}

}  // namespace corvalin
