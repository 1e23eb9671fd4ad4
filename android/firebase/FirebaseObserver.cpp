/*
 * Keeps each observer's listeners and calls them back on that observer's thread, with values from
 * a State shared by the observers of one registration. AddListener and Initialize look up held
 * values and queue them with Deliver; PushValue stores a value and then queues it to the live
 * observers. State refers to observers weakly, so it does not keep them alive. The State's lock
 * and an observer's lock are taken one after the other, not nested, and callbacks into Java run
 * with neither held.
 */
#include "android/firebase/FirebaseObserver.h"

#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

using engine::java::JavaObject;

void FirebaseObserver::State::SetRemoteValue(const std::string& name, const std::string& value) {
    std::lock_guard guard(_lock);
    _values[name] = value;
}

void FirebaseObserver::State::PushValue(const std::string& name, const std::string& value) {
    // Stored before it is sent, so a listener that joins too late for the push can still get it
    // through Held.
    SetRemoteValue(name, value);
    for (auto& observer : Live()) observer->Deliver(name, value);
}

void FirebaseObserver::State::RequestDefaults() {
    for (auto& observer : Live()) observer->AskForDefaults();
}

void FirebaseObserver::State::SetDeliverOnInitialize(bool deliver) {
    std::lock_guard guard(_lock);
    _deliverOnInitialize = deliver;
}

int FirebaseObserver::State::InitializeCalls() const {
    std::lock_guard guard(_lock);
    return _initializeCalls;
}
int FirebaseObserver::State::AddListenerCalls() const {
    std::lock_guard guard(_lock);
    return _addListenerCalls;
}
int FirebaseObserver::State::StopListenCalls() const {
    std::lock_guard guard(_lock);
    return _stopListenCalls;
}

void FirebaseObserver::State::WaitIdle() {
    // Live has released _lock by now. A callback still running may call AddListener, which needs
    // that lock, so waiting with it held could block for good.
    for (auto& observer : Live()) observer->_thread.WaitIdle();
}

// Turns the weak references into owning ones, so that no observer is destroyed while the caller
// goes through the list. Expired entries are passed over here and erased when the next observer is
// constructed.
std::vector<std::shared_ptr<FirebaseObserver>> FirebaseObserver::State::Live() {
    std::lock_guard guard(_lock);
    std::vector<std::shared_ptr<FirebaseObserver>> live;
    for (auto& weak : _observers) {
        if (auto observer = weak.lock()) live.push_back(std::move(observer));
    }
    return live;
}

std::optional<std::string> FirebaseObserver::State::Held(const std::string& name) const {
    std::lock_guard guard(_lock);
    auto found = _values.find(name);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

FirebaseObserver::FirebaseObserver(std::shared_ptr<State> state)
    : HostObject(kClassName), _state(std::move(state)) {}

// Queued tasks capture a bare `this`, so the thread has to stop while the fields still exist.
FirebaseObserver::~FirebaseObserver() { _thread.Stop(); }

void FirebaseObserver::AddListener(JavaObject listener) {
    if (listener.IsNull()) {
        throw engine::java::JavaException("java.lang.NullPointerException", "listener is null");
    }
    // Asked on the caller's thread, as a Java method taking the listener would.
    std::string parameter = listener.Call<std::string>("GetParameterName");
    bool initialized;
    {
        // Joining the list and reading _initialized are one step under _lock, as are setting the
        // flag and copying the names in Initialize. A listener is therefore either in Initialize's
        // copy or sees `initialized` true here, never both or neither.
        std::lock_guard guard(_lock);
        _listeners.push_back({parameter, listener});
        initialized = _initialized;
    }
    {
        std::lock_guard guard(_state->_lock);
        ++_state->_addListenerCalls;
    }
    if (initialized) {
        // Sent to the new listener alone, so earlier listeners of the same parameter do not get
        // the value again.
        if (auto value = _state->Held(parameter)) Deliver(parameter, *value, listener);
    }
}

void FirebaseObserver::Initialize(JavaObject handler) {
    bool deliver;
    {
        std::lock_guard guard(_state->_lock);
        ++_state->_initializeCalls;
        deliver = _state->_deliverOnInitialize;
    }
    std::vector<std::string> watched;
    {
        std::lock_guard guard(_lock);
        _handler = handler;
        _initialized = true;
        for (const Listener& listener : _listeners) watched.push_back(listener.parameter);
    }
    // With delivery off the handler is still kept for RequestDefaults, and listeners added from
    // now on still get held values.
    if (!deliver) return;
    AskForDefaults();
    for (const std::string& name : watched) {
        if (auto value = _state->Held(name)) Deliver(name, *value);
    }
}

void FirebaseObserver::StopListenParameter(std::string parameterName) {
    {
        std::lock_guard guard(_lock);
        // A delivery by name that is already queued reads the list when it runs and so misses the
        // listeners removed here; one aimed at a single listener still goes out.
        std::erase_if(_listeners, [&](const Listener& l) { return l.parameter == parameterName; });
    }
    std::lock_guard guard(_state->_lock);
    ++_state->_stopListenCalls;
}

void FirebaseObserver::Deliver(const std::string& name, const std::string& value, JavaObject only) {
    _thread.Post([this, name, value, only] {
        std::vector<JavaObject> targets;
        if (!only.IsNull()) {
            only.Call("OnValueFetch", value);
            return;
        }
        {
            std::lock_guard guard(_lock);
            for (const Listener& listener : _listeners) {
                if (listener.parameter == name) targets.push_back(listener.proxy);
            }
        }
        // Called from a copy with _lock released: a listener may call AddListener or
        // StopListenParameter from OnValueFetch, and both lock the same non-recursive mutex.
        for (const JavaObject& target : targets) target.Call("OnValueFetch", value);
    });
}

void FirebaseObserver::AskForDefaults() {
    _thread.Post([this] {
        JavaObject handler;
        {
            std::lock_guard guard(_lock);
            handler = _handler;
        }
        // Null when RequestDefaults comes before Initialize; then there is nobody to ask.
        if (!handler.IsNull()) handler.Call("NeedLoadDefaultConfig");
    });
}

void FirebaseObserver::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName)
        .Constructor([state] {
            auto observer = std::make_shared<FirebaseObserver>(state);
            std::lock_guard guard(state->_lock);
            std::erase_if(state->_observers, [](const auto& weak) { return weak.expired(); });
            state->_observers.push_back(observer);
            return observer;
        })
        .Method("AddListener", &FirebaseObserver::AddListener)
        .Method("Initialize", &FirebaseObserver::Initialize)
        .Method("StopListenParameter", &FirebaseObserver::StopListenParameter);
}

}  // namespace android_side
