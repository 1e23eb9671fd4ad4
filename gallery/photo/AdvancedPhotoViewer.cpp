/*
 * Shows one picture of a list at a time and lets the user step through the list, change the
 * projection and set an aspect. Steps and mode changes go through the action queue that Update
 * drains, while SetAspect takes effect at once. SetPicture only stores the list and index, so it
 * has to come before the enable that should show them.
 */
#include "gallery/photo/AdvancedPhotoViewer.h"

#include <algorithm>

#include "core/async/AppLog.h"
#include "core/di/Container.h"
#include "core/util/ArgumentOutOfRangeError.h"

namespace corvalin {

AdvancedPhotoViewer::AdvancedPhotoViewer(const SceneValues& values)
    : _slicedPhotoView(values.slicedPhotoView),
      _nonFlatControls(values.nonFlatControls),
      _flatControls(values.flatControls) {}

// A copy takes the scene references and the settings but not the pictures, the queue, the two
// scroll actions or _isInit. The actions capture `this`, so the copy must build its own on its
// first enable; shared ones would step the original viewer.
AdvancedPhotoViewer::AdvancedPhotoViewer(const AdvancedPhotoViewer& other)
    : engine::Component(other),
      _slicedPhotoView(other._slicedPhotoView),
      _nonFlatControls(other._nonFlatControls),
      _flatControls(other._flatControls),
      _mode(other._mode),
      _aspect(other._aspect) {}

AdvancedPhotoViewer* AdvancedPhotoViewer::Build(engine::Transform* parent, const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->SetActive(false);
    SceneValues values;
    values.slicedPhotoView = SlicedPhotoView::Build(root->transform());
    values.nonFlatControls = engine::GameObject::Create("NonFlatControls", root->transform());
    values.flatControls = engine::GameObject::Create("FlatControls", root->transform());
    values.flatControls->SetActive(false);
    return root->AddComponent<AdvancedPhotoViewer>(values);
}

void AdvancedPhotoViewer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_slicedPhotoView);
    map.Remap(_nonFlatControls);
    map.Remap(_flatControls);
}

void AdvancedPhotoViewer::SetPicture(ArraySlice<ImageInfoData> images, int id) {
    _images = std::move(images);
    _id = id;
    _actionQueue.clear();
}

void AdvancedPhotoViewer::OnEnable() {
    if (!_isInit) {
        _scrollToNextPhoto = std::make_shared<const std::function<void()>>([this] { ScrollToNextPhoto(); });
        _scrollToPreviousPhoto = std::make_shared<const std::function<void()>>([this] { ScrollToPreviousPhoto(); });
        // The scene owns the viewer for the run; the container only refers to it.
        Container::RegisterInstance<IAdvancedPhotoViewer>(
            std::shared_ptr<IAdvancedPhotoViewer>(this, [](IAdvancedPhotoViewer*) {}));
        _isInit = true;
    }
    if (_slicedPhotoView) _slicedPhotoView->gameObject()->SetActive(true);
    EnsureModeIsHandledCorrectly();
    LoadImage();
}

void AdvancedPhotoViewer::OnDisable() {
    if (_slicedPhotoView) _slicedPhotoView->gameObject()->SetActive(false);
}

void AdvancedPhotoViewer::Update() {
    if (_actionQueue.empty() || !_slicedPhotoView || _slicedPhotoView->IsLoading()) return;
    // The copy keeps the function alive once pop_front has dropped the queue's reference, and
    // popping before the call means an action that throws is not run again.
    Action action = _actionQueue.front();
    _actionQueue.pop_front();
    (*action)();
}

void AdvancedPhotoViewer::Enqueue(const Action& action) {
    if (action) _actionQueue.push_back(action);
}

void AdvancedPhotoViewer::ScrollToNextPhoto() {
    if (_images.Length() == 0) return;
    // Wraps at the end: with 5 pictures, index 4 gives 5 % 5 = 0.
    _id = (_id + 1) % _images.Length();
    LoadImage();
}

void AdvancedPhotoViewer::ScrollToPreviousPhoto() {
    if (_images.Length() == 0) return;
    // Index 0 is first replaced by the length, so with 5 pictures it gives 5 - 1 = 4, while index
    // 3 gives 2.
    _id = (_id == 0 ? _images.Length() : _id) - 1;
    LoadImage();
}

void AdvancedPhotoViewer::ScrollViewMode() {
    // Counts from the mode in force now, not from changes still queued. The arithmetic needs the
    // three modes to be numbered 0 to 2.
    SwitchViewMode(static_cast<PhotoViewMode>((static_cast<int>(_mode) + 1) % 3));
}

void AdvancedPhotoViewer::SwitchViewMode(PhotoViewMode newMode) {
    Enqueue(std::make_shared<const std::function<void()>>([this, newMode] { SwitchViewModeInternal(newMode); }));
}

void AdvancedPhotoViewer::SwitchViewModeInternal(PhotoViewMode newMode) {
    _mode = newMode;
    EnsureModeIsHandledCorrectly();
}

void AdvancedPhotoViewer::SetAspect(float aspect) {
    _aspect = std::clamp(aspect, MIN_ASPECT, MAX_ASPECT);
    EnsureAspectIsHandledProperly();
}

void AdvancedPhotoViewer::LoadImage() {
    if (!_slicedPhotoView) return;
    // ImageInfo() throws outside the list, so this check must stay ahead of the call below.
    if (_id < 0 || _id >= _images.Length()) {
        // Nothing to show: the grid stays as it is and no load holds the queue.
        AppLog::w(TAG, "no picture " + std::to_string(_id) + " in a list of " + std::to_string(_images.Length()));
        return;
    }
    _slicedPhotoView->SliceFileByUrl(ImageInfo().datapath());
}

void AdvancedPhotoViewer::SetControls(bool flat) {
    if (_flatControls) _flatControls->SetActive(flat);
    if (_nonFlatControls) _nonFlatControls->SetActive(!flat);
}

void AdvancedPhotoViewer::EnsureModeIsHandledCorrectly() {
    if (!_slicedPhotoView) return;
    switch (_mode) {
        case PhotoViewMode::Flat:
            SetControls(true);
            _slicedPhotoView->SetSpherify(false);
            _slicedPhotoView->SetCylindrify(true);
            EnsureAspectIsHandledProperly();
            return;
        case PhotoViewMode::Cylindrical:
        case PhotoViewMode::Spherical:
            SetControls(false);
            _slicedPhotoView->SetSpherify(_mode == PhotoViewMode::Spherical);
            _slicedPhotoView->SetCylindrify(true);
            // Flat mode can leave a changed height and a reduced angle on the view; both go back
            // to 1 here.
            _slicedPhotoView->SetAngleCoeff(1);
            _slicedPhotoView->transform()->SetLocalScale({1, 1, 1});
            return;
    }
    throw ArgumentOutOfRangeError("Mode");
}

void AdvancedPhotoViewer::EnsureAspectIsHandledProperly() {
    if (!_slicedPhotoView) return;
    // The height shrinks as the aspect grows: 2 gives a scale of 1, 4 gives 0.5. The clamp in
    // SetAspect keeps the divisor from reaching 0.
    _slicedPhotoView->transform()->SetLocalScale({1, 2 / _aspect, 1});
    float factor = 1;
    // A height of 0 gives no finite ratio below the aspect: the full angle.
    if (_id >= 0 && _id < _images.Length() && ImageInfo().height() != 0) {
        const ImageInfoData& image = ImageInfo();
        const double ratio = static_cast<double>(image.width()) / static_cast<double>(image.height());
        // A picture narrower than the aspect gets only part of the angle: 3000 x 1500 has the
        // ratio 2, so at aspect 4 the factor is 0.5. One of 6000 x 1000 keeps the factor 1.
        if (ratio < _aspect) factor = static_cast<float>(ratio / _aspect);
    }
    _slicedPhotoView->SetAngleCoeff(factor);
}

}  // namespace corvalin
