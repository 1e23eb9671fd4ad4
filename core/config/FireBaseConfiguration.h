// The Firebase switches the app reads: "money_enabled" gates the rewards programme and the adverts.
// Main thread only.
#pragma once

#include "core/events/FirebaseEvent.h"

namespace corvalin {

class FireBaseConfiguration {
public:
    static bool IsMoneyEnabled() { return _isMoneyEnabled; }
    // Registers the lasting bus listener that keeps IsMoneyEnabled up to date.
    static void StartListenFirebase();
    // "money_enabled": true for "true" in any case (white space around ignored), false otherwise.
    static void OnFirebaseEvent(const FirebaseEvent& event);
    static void ResetForTests() { _isMoneyEnabled = false; }

private:
    static inline bool _isMoneyEnabled = false;
};

}  // namespace corvalin
