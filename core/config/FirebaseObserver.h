// The app's holder of the Java Firebase observer (com.corvalin.firebase.FirebaseObserver): watches
// "money_enabled", supplies the defaults, and turns every value Java delivers into a FirebaseEvent
// on the bus. IsInitialized turns true with the first event of any parameter after Initialize.
// Main thread only (Java's callbacks hand over to it through the main-thread queue).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"

namespace corvalin {

class FirebaseObserver {
public:
    static constexpr const char* TAG = "FirebaseObserver";
    static constexpr const char* JAVA_CLASS = "com.corvalin.firebase.FirebaseObserver";
    static constexpr const char* MONEY_ENABLED = "money_enabled";

    // Once per process; later calls do nothing. A failure to create the Java object reaches the caller.
    static void Initialize();
    static bool IsInitialized() { return _isInitialized; }
    static FirebaseObserver* instance() { return _observer.get(); }

    void AddListener(const std::shared_ptr<engine::java::JavaProxy>& listener);
    void StopListenParameter(const std::string& parameterName);

    // Stops listening to "money_enabled", then releases the Java object.
    ~FirebaseObserver();

    // Tests only: releases the observer and forgets the flags, as a new process would start.
    static void ResetForTests();

private:
    FirebaseObserver();
    // Calls a Java method; a failure is logged at info level and not passed on.
    template <typename... Args>
    void SafeCall(const std::string& functionName, Args&&... args);

    engine::java::JavaObject _java;
    static inline std::unique_ptr<FirebaseObserver> _observer;
    static inline bool _isInitialized = false;
};

}  // namespace corvalin
