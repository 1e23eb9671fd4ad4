// The app's implementation of a Java interface. A subclass names the interface (nested ones with
// "$", e.g. "com.example.Recognizer$OnResultListener") and registers its methods by their Java
// names in its constructor:
//
//     class ResultCallback : public JavaProxy {
//     public:
//         ResultCallback() : JavaProxy("com.example.Recognizer$OnResultListener") {
//             On("onResultReceived", [this](std::string text) { ... });
//         }
//     };
//
// Pass it to Java as std::shared_ptr (JavaObject::Call, constructor arguments). Java then calls
// the methods by name with Java values, on Java's own threads: handlers must hand their work to
// the main thread before touching app state. A call of a name that is not registered, or with
// other argument or result types, reaches Java as "java.lang.NoSuchMethodError"; an exception
// thrown by a handler reaches Java as "java.lang.RuntimeException" with the error's full text.
//
// Threads: the method table is written in the constructor only and read by any thread afterwards.
#pragma once

#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/java/JavaInstance.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaTraits.h"
#include "engine/kernel/MainThread.h"

namespace engine::java {

class JavaProxy : public JavaInstance {
public:
    explicit JavaProxy(std::string interfaceName);

    const std::string& ClassName() const override { return _interfaceName; }

    // Called by the runtime for Java; any thread.
    JavaValue Invoke(std::string_view method, std::span<const JavaValue> args, JavaType returnType,
                     const RuntimePtr& runtime);

    bool Implements(std::string_view method) const;

protected:
    template <class F>
    void On(std::string method, F handler) {
        using Traits = detail::CallableTraits<F>;
        using Result = detail::Plain<typename Traits::Result>;
        ENGINE_ASSERT(!_sealed.load(), "JavaProxy methods must be registered in the constructor");
        Entry entry;
        entry.params = detail::ParamTypes<typename Traits::Args>::Get();
        entry.result = JavaTraits<Result>::type;
        entry.invoke = [handler = std::move(handler)](std::span<const JavaValue> args,
                                                      const RuntimePtr& runtime) mutable {
            return detail::Applier<Result, typename Traits::Args>::Apply(handler, args, runtime);
        };
        _methods[std::move(method)] = std::move(entry);
    }

private:
    struct Entry {
        std::vector<JavaType> params;
        JavaType result = JavaType::Void;
        std::function<JavaValue(std::span<const JavaValue>, const RuntimePtr&)> invoke;
    };

    std::string _interfaceName;
    std::unordered_map<std::string, Entry> _methods;
    std::atomic<bool> _sealed{false};
};

}  // namespace engine::java
