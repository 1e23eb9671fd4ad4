// The photo viewer window, scene object "PhotoViewerWindow" (environment PhotoViewer). Open hands the
// picture list and index to the AdvancedPhotoViewer before the navigator shows the window and
// switches the environment, so the viewer's enable already sees them. While shown, a swipe to the
// right goes to the previous picture and one to the left to the next, on both swipe catchers.
// On its first wake the window builds its bottom row (Back only; only when the scene gives the row's
// anchor and the bottom-button assets are registered) and the controls presenter.
// Scene component, main thread only.
#pragma once

#include <memory>

#include "core/util/ArraySlice.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "gallery/photo/AdvancedPhotoViewer.h"
#include "gallery/photo/PhotoViewerControlsPresenter.h"
#include "proto/AndroidMessagesFwd.h"
#include "ui/input/OutsideSwipable.h"
#include "ui/navigation/IWindow.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin {

class PhotoViewerWindow : public engine::Component, public IWindow {
public:
    struct SceneValues {
        AdvancedPhotoViewer* photoViewer = nullptr;
        OutsideSwipable* outsideSwipableNonFlat = nullptr;
        OutsideSwipable* outsideSwipableFlat = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
    };

    PhotoViewerWindow() = default;
    explicit PhotoViewerWindow(const SceneValues& values);
    PhotoViewerWindow(const PhotoViewerWindow& other);
    ~PhotoViewerWindow() override;

    // The window under `parent`, inactive, for the viewer `photoViewer`: its two swipe catchers, the
    // bottom row's anchor, and the viewer's controls (previous, next and mode buttons in each of the
    // viewer's control sets, the aspect bar in the flat set) with their PhotoViewerControlsView.
    static PhotoViewerWindow* Build(engine::Transform* parent, AdvancedPhotoViewer* photoViewer,
                                    const char* name = "PhotoViewerWindow");

    void Open(ArraySlice<ImageInfoData> images, int id);
    void Show() override;
    void Hide() override;
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::PhotoViewer; }

    AdvancedPhotoViewer* photoViewer() const { return _photoViewer.get(); }
    const PhotoViewerControlsPresenter* presenter() const { return _constrolsPresenter.get(); }
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<AdvancedPhotoViewer> _photoViewer;
    engine::Ref<OutsideSwipable> _outsideSwipableNonFlat;
    engine::Ref<OutsideSwipable> _outsideSwipableFlat;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    std::unique_ptr<BottomPanel> _bottomPanel;
    std::unique_ptr<PhotoViewerControlsPresenter> _constrolsPresenter;
};

}  // namespace corvalin
