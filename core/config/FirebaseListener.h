// The app's implementation of the Java interface com.corvalin.firebase.IFirebaseListener: Java asks
// it for the watched parameter's name and hands it fetched values on a Java thread; each value is
// queued to the main thread and delivered there to the onParameterFetch handlers.
// Threads: Java calls come on Java threads; adding or removing handlers is lock-free from any thread.
#pragma once

#include <memory>
#include <string>

#include "core/util/LockFreeEvent.h"
#include "engine/java/JavaProxy.h"

namespace corvalin {

class FirebaseListener : public engine::java::JavaProxy {
public:
    static constexpr const char* INTERFACE = "com.corvalin.firebase.IFirebaseListener";
    using Callback = std::function<void(const std::string& name, const std::string& value)>;

    FirebaseListener(std::string parameterName, Callback onParameterFetch);

    const std::string& GetParameterName() const { return _shared->valueName; }
    // Any thread: queues the delivery to the main thread.
    void OnValueFetch(const std::string& value);

    LockFreeEvent<const std::string&, const std::string&>& onParameterFetch() { return _shared->onParameterFetch; }

private:
    // What a queued delivery needs, kept alive by the delivery even if the proxy goes first.
    struct Shared {
        LockFreeEvent<const std::string&, const std::string&> onParameterFetch;
        std::string valueName;
    };
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace corvalin
