// The quitting screen: hidden until ApplicationQuit is posted, then shown with the localised
// "goodbye_text", faded in over _timeToShow seconds, and the app is asked to quit in the first
// frame in which its timer exceeds _timeToShow. It registers on the event bus when it first runs
// and unregisters when destroyed. Scene component, main thread only.
#pragma once

#include "core/events/ApplicationQuit.h"
#include "core/events/IEventHandler.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace corvalin {

class QuitingLogo : public engine::Component, public IEventHandler<ApplicationQuit> {
public:
    static constexpr const char* GOODBYE_KEY = "goodbye_text";

    QuitingLogo() = default;
    QuitingLogo(engine::CanvasGroup* canvasGroup, engine::ui::Text* quitText, float timeToShow = 0.5f)
        : _timeToShow(timeToShow), _canvasGroup(canvasGroup), _quitText(quitText) {}
    QuitingLogo(const QuitingLogo& other)
        : engine::Component(other), IEventHandler<ApplicationQuit>(other), _timeToShow(other._timeToShow),
          _canvasGroup(other._canvasGroup), _quitText(other._quitText) {}

    void OnEvent(ApplicationQuit) override;
    bool started() const { return _started; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_canvasGroup);
        map.Remap(_quitText);
    }

private:
    float _timeToShow = 0.5f;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Text> _quitText;
    float _timer = 0;
    bool _started = false;
    bool _registered = false;
    bool _quitAsked = false;
};

}  // namespace corvalin
