/*
 * An event starts a timer, and the per-frame update turns that timer into the group's alpha and
 * finally into one quit request.
 */
#include "ui/widgets/QuitingLogo.h"

#include <algorithm>

#include "core/events/EventPipe.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

void QuitingLogo::Awake() {
    EventPipe::Register<ApplicationQuit>(this);
    _registered = true;
    // Hiding comes after registration, since the hidden object depends on the bus to be shown
    // again.
    gameObject()->SetActive(false);
}

void QuitingLogo::OnDestroy() {
    // The flag skips unregistering for an object destroyed before its Awake ran.
    if (_registered) EventPipe::Unregister<ApplicationQuit>(this);
    _registered = false;
}

void QuitingLogo::OnEvent(ApplicationQuit) {
    gameObject()->SetActive(true);
    if (_quitText) _quitText->SetText(LocalisationProvider::GetResourceString(GOODBYE_KEY));
    _started = true;
}

void QuitingLogo::Update() {
    if (!_started) return;
    _timer += engine::Time::deltaTime();
    if (_canvasGroup) _canvasGroup->SetAlpha(std::clamp(_timeToShow > 0 ? _timer / _timeToShow : 1.0f, 0.0f, 1.0f));
    // Updates may continue after the request, so the flag keeps it from being repeated.
    if (_timer > _timeToShow && !_quitAsked) {
        _quitAsked = true;
        engine::Application::Quit();
    }
}

}  // namespace corvalin
