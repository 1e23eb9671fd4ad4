/*
 * Turns one signed Euler angle of a transform into the alpha of a canvas group. The constructor
 * takes the barriers, Awake derives the ranges and the curve from them, and LateUpdate reads those
 * results, so a barrier changed after Awake would not reach the curve.
 */
#include "ui/input/AngledCanvasGroupFader.h"

#include "engine/math/Mathf.h"
#include "ui/input/SignedAngles.h"

namespace corvalin {

AngledCanvasGroupFader::AngledCanvasGroupFader(const SceneValues& values)
    : TransformToTest(values.transformToTest),
      _canvasGroup(values.canvasGroup),
      _zeroVisibilityBarier(values.zeroVisibilityBarier),
      _partialVisibilityBarier(values.partialVisibilityBarier),
      _fullVisibilityBarier(values.fullVisibilityBarier),
      _fadeAxis(values.fadeAxis) {}

void AngledCanvasGroupFader::Awake() {
    if (!TransformToTest) TransformToTest = transform();
    // Both ranges start at the zero barrier. The full range is a divisor here and in LateUpdate,
    // so the full barrier must differ from the zero barrier. With 0, 40 and 50 the middle key sits
    // at 40 / 50 = 0.8.
    _fullRange = _fullVisibilityBarier - _zeroVisibilityBarier;
    _partialRange = _partialVisibilityBarier - _zeroVisibilityBarier;
    // Flat tangents: 0 up to the partial barrier, then the smooth step 3u^2 - 2u^3 up to 1.
    _visibilityCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0),
                                               engine::Keyframe(_partialRange / _fullRange, 0, 0, 0),
                                               engine::Keyframe(1, 1, 0, 0)});
    _state = FaderState::Inactive;
}

void AngledCanvasGroupFader::LateUpdate() {
    if (!_canvasGroup) return;
    if (_state == FaderState::Inactive) {
        // Written on every inactive frame, so an alpha set elsewhere does not last.
        SetAlpha(1);
        return;
    }
    engine::Transform* tested = TransformToTest ? TransformToTest.get() : transform();
    const engine::Vector3 angles = SignedEulerAngles(tested->rotation());
    const float angle = _fadeAxis == FadeAxis::X ? angles.x : _fadeAxis == FadeAxis::Y ? angles.y : angles.z;
    // With the default barriers, 45 degrees gives t = 0.9, halfway between the keys at 0.8 and 1,
    // hence alpha 0.5.
    const float t = engine::Mathf::Clamp01((angle - _zeroVisibilityBarier) / _fullRange);
    SetAlpha(_visibilityCurve.Evaluate(t));
}

void AngledCanvasGroupFader::Deactivate() {
    _state = FaderState::Inactive;
    SetAlpha(1);
}

void AngledCanvasGroupFader::OnDisable() { Deactivate(); }

void AngledCanvasGroupFader::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

}  // namespace corvalin
