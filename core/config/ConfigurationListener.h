// A bus listener for FirebaseEvent that calls back and, when asked, removes itself after the first
// event. The bus holds it: it owns itself (kept in a class-wide list until it leaves the bus).
// Main thread only.
#pragma once

#include <functional>

#include "core/events/FirebaseEvent.h"
#include "core/events/IEventHandler.h"

namespace corvalin {

class ConfigurationListener : public IEventHandler<FirebaseEvent> {
public:
    using Callback = std::function<void(const FirebaseEvent&)>;

    static ConfigurationListener* StartListenFirebaseForConfig(Callback onRecieveEvent, bool once);

    void OnEvent(FirebaseEvent message) override;

    // Tests only: takes every listener off the bus and frees it.
    static void ResetForTests();

private:
    ConfigurationListener(Callback onRecieveEvent, bool once);
    void Leave();

    Callback _onRecieveEvent;
    bool _isOnceListen;
};

}  // namespace corvalin
