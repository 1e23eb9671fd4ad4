// Stand-in of com.corvalin.firebase.FirebaseObserver, the Java side's Firebase Remote Config
// observer. The app adds listeners (Java interface IFirebaseListener: GetParameterName(),
// OnValueFetch(String)) and initialises it with a defaults handler (IDefaultConfigLoaderHandler:
// NeedLoadDefaultConfig()). Both are called on the observer's own Java thread, never on the caller's.
//
// Behaviour: Initialize first asks the handler for the defaults, then delivers the fetched remote
// value of every watched parameter that the backend holds; a listener added later gets the held
// value too. StopListenParameter drops the listeners of that parameter.
// Threads: the Java methods may be called on any thread; callbacks come on the observer's thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "android/support/JavaThread.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class FirebaseObserver : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.firebase.FirebaseObserver";
    static constexpr const char* kListenerInterface = "com.corvalin.firebase.IFirebaseListener";
    static constexpr const char* kDefaultsHandlerInterface = "com.corvalin.firebase.IDefaultConfigLoaderHandler";

    // The remote-config backend: the values "fetched from the server" and the test face.
    // Any thread.
    class State {
    public:
        // A value the backend holds (the host sets them from its flags); delivered on Initialize.
        void SetRemoteValue(const std::string& name, const std::string& value);
        // A fresh fetch: holds the value and delivers it now to every observer watching `name`.
        void PushValue(const std::string& name, const std::string& value);
        // Makes every initialised observer ask its handler for the defaults again.
        void RequestDefaults();
        // Whether Initialize asks for defaults and delivers held values by itself (default true).
        void SetDeliverOnInitialize(bool deliver);
        int InitializeCalls() const;
        int AddListenerCalls() const;
        int StopListenCalls() const;
        // Blocks until every live observer's thread has run what was posted so far.
        void WaitIdle();

    private:
        friend class FirebaseObserver;
        std::vector<std::shared_ptr<FirebaseObserver>> Live();
        std::optional<std::string> Held(const std::string& name) const;

        mutable std::mutex _lock;
        std::map<std::string, std::string> _values;
        std::vector<std::weak_ptr<FirebaseObserver>> _observers;
        bool _deliverOnInitialize = true;
        int _initializeCalls = 0;
        int _addListenerCalls = 0;
        int _stopListenCalls = 0;
    };

    explicit FirebaseObserver(std::shared_ptr<State> state);
    ~FirebaseObserver() override;

    void AddListener(engine::java::JavaObject listener);
    void Initialize(engine::java::JavaObject handler);
    void StopListenParameter(std::string parameterName);

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    struct Listener {
        std::string parameter;
        engine::java::JavaObject proxy;
    };

    // Calls OnValueFetch on the observer's thread: on `only`, or on every listener of `name`.
    void Deliver(const std::string& name, const std::string& value,
                 engine::java::JavaObject only = engine::java::JavaObject());
    void AskForDefaults();

    std::shared_ptr<State> _state;
    std::mutex _lock;
    std::vector<Listener> _listeners;
    engine::java::JavaObject _handler;
    bool _initialized = false;
    JavaThread _thread{"FirebaseObserver"};  // last: stopped first, before the fields its tasks use
};

}  // namespace android_side
