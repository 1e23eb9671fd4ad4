// The photo viewer: the PhotoViewer scene environment (the navigator activates its object while the
// viewer window is shown) and the command target of its controls. It holds the picture list and
// index that the window's Open gives, the mode (Spherical at first, kept for the run) and the flat
// mode's aspect (2 at first, kept within [2, 10]), and drives the SlicedPhotoView that draws the
// picture.
//
// User actions (steps and mode changes) wait in a first-in first-out queue: at most one runs a frame,
// and none while a picture is being decoded and sliced. Each enable applies the mode and loads the
// current picture; an index outside the list shows nothing. Open empties the queue, so actions left
// from an earlier visit do not move away from the picture chosen now.
// Scene component, main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "core/util/ArraySlice.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "gallery/photo/IAdvancedPhotoViewer.h"
#include "gallery/photo/PhotoViewMode.h"
#include "gallery/photo/SlicedPhotoView.h"
#include "proto/AndroidMessages.h"
#include "ui/navigation/IEnvironment.h"

namespace corvalin {

class AdvancedPhotoViewer : public engine::Component, public IEnvironment, public IAdvancedPhotoViewer {
public:
    static constexpr const char* TAG = "AdvancedPhotoViewer";
    static constexpr float MIN_ASPECT = 2;
    static constexpr float MAX_ASPECT = 10;

    struct SceneValues {
        SlicedPhotoView* slicedPhotoView = nullptr;
        engine::GameObject* nonFlatControls = nullptr;
        engine::GameObject* flatControls = nullptr;
    };

    AdvancedPhotoViewer() = default;
    explicit AdvancedPhotoViewer(const SceneValues& values);
    AdvancedPhotoViewer(const AdvancedPhotoViewer& other);

    // The viewer under `parent`, inactive: its sliced view and the two control sets' objects (the
    // window puts the buttons in them).
    static AdvancedPhotoViewer* Build(engine::Transform* parent, const char* name = "AdvancedPhotoViewer");

    corvalin::EnvironmentType EnvironmentType() const override { return EnvironmentType::PhotoViewer; }

    void ScrollBackward() override { Enqueue(_scrollToPreviousPhoto); }
    void ScrollForward() override { Enqueue(_scrollToNextPhoto); }
    void ScrollViewMode() override;
    void SetAspect(float aspect) override;

    void SwitchViewMode(PhotoViewMode newMode);
    void SwitchViewModeInternal(PhotoViewMode newMode);
    void LoadImage();

    // The list and the index to show (the window's Open); empties the action queue.
    void SetPicture(ArraySlice<ImageInfoData> images, int id);

    PhotoViewMode Mode() const { return _mode; }
    const ArraySlice<ImageInfoData>& Images() const { return _images; }
    int Id() const { return _id; }
    // Images[Id]; an index outside the list throws ArgumentOutOfRangeError "index".
    const ImageInfoData& ImageInfo() const { return _images[_id]; }
    float aspect() const { return _aspect; }
    std::size_t queuedActions() const { return _actionQueue.size(); }
    SlicedPhotoView* slicedPhotoView() const { return _slicedPhotoView.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    using Action = std::shared_ptr<const std::function<void()>>;

    void Enqueue(const Action& action);
    void ScrollToNextPhoto();
    void ScrollToPreviousPhoto();
    void EnsureModeIsHandledCorrectly();
    void EnsureAspectIsHandledProperly();
    void SetControls(bool flat);

    engine::Ref<SlicedPhotoView> _slicedPhotoView;
    engine::Ref<engine::GameObject> _nonFlatControls;
    engine::Ref<engine::GameObject> _flatControls;
    PhotoViewMode _mode = PhotoViewMode::Spherical;
    ArraySlice<ImageInfoData> _images;
    int _id = 0;
    float _aspect = MIN_ASPECT;
    std::deque<Action> _actionQueue;
    Action _scrollToNextPhoto;
    Action _scrollToPreviousPhoto;
    bool _isInit = false;
};

}  // namespace corvalin
