/*
 * After the fade starts, each frame advances a normalised timer and reads the alpha from the curve
 * at that point.
 */
#include "ui/widgets/LoadingLogo.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"

namespace corvalin {

void LoadingLogo::Awake() {
    _timer = 0;
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (_canvasGroup) _canvasGroupGo = _canvasGroup->gameObject();
}

void LoadingLogo::Update() {
    if (!_started) return;
    // With 1.5 seconds and a 0.3 second frame this adds 0.2; a duration of zero or less adds 1,
    // ending the fade at once.
    _timer += _timeToShow > 0 ? engine::Time::deltaTime() / _timeToShow : 1.0f;
    if (_canvasGroup) _canvasGroup->SetAlpha(_easing.Evaluate(_timer));
    if (_timer >= 1 && _canvasGroupGo) _canvasGroupGo->SetActive(false);
}

}  // namespace corvalin
