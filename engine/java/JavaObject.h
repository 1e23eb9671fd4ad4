// The app's handle of one Java object: created by class name with constructor arguments, or
// received as the result of a call. Calls are looked up by name, argument types and the asked
// result type (Call<bool>("isError")); see JavaTraits.h for the C++ types that map to Java types.
//
// Copies share one handle, as references to one managed object do: Dispose on any copy releases
// the reference for all of them, and a disposed handle refuses calls with ObjectDisposedException.
// The reference is also released when the last copy is destroyed. A default-constructed handle is
// the null reference; calls on it throw NullReferenceException.
//
// Threads: any thread (Java is reachable from every thread). Errors of the call itself are
// JavaException (see JavaException.h).
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "engine/java/JavaRuntime.h"
#include "engine/java/JavaTraits.h"
#include "engine/java/JavaValue.h"

namespace engine::java {

class JavaObject {
public:
    JavaObject() = default;

    template <class... Args>
    explicit JavaObject(std::string_view className, Args&&... args);

    // Adopts a reference made by `runtime` (the runtime and the stand-ins use this).
    static JavaObject Wrap(InstancePtr instance, std::shared_ptr<JavaRuntime> runtime);

    template <class T = void, class... Args>
    T Call(std::string_view method, Args&&... args) const;

    // Reads a public instance field.
    template <class T>
    T Get(std::string_view field) const;

    // Releases the reference; later calls throw ObjectDisposedException. Idempotent.
    void Dispose();

    bool IsNull() const { return !_handle; }
    bool IsDisposed() const;
    // The object's Java class; empty for the null reference.
    std::string ClassName() const;
    // The counted reference (null for the null handle); throws ObjectDisposedException once disposed.
    InstancePtr Instance() const;
    std::shared_ptr<JavaRuntime> Runtime() const;

    // The same Java object (reference identity).
    friend bool operator==(const JavaObject& a, const JavaObject& b);

private:
    struct Handle {
        mutable std::mutex lock;
        InstancePtr instance;
        std::shared_ptr<JavaRuntime> runtime;
        std::string className;
        bool disposed = false;
    };

    static std::shared_ptr<Handle> MakeHandle(InstancePtr instance, std::shared_ptr<JavaRuntime> runtime);
    static JavaObject Create(std::string_view className, std::span<const JavaValue> args);
    // Instance and runtime for a call; throws for a null or disposed handle.
    std::pair<InstancePtr, std::shared_ptr<JavaRuntime>> Target(std::string_view member) const;
    JavaValue CallValue(std::string_view method, std::span<const JavaValue> args, JavaType returnType) const;
    JavaValue GetValue(std::string_view field, JavaType type) const;

    std::shared_ptr<Handle> _handle;
};


template <class... Args>
JavaObject::JavaObject(std::string_view className, Args&&... args) {
    std::array<JavaValue, sizeof...(Args)> values{ToJava(std::forward<Args>(args))...};
    *this = Create(className, values);
}

template <class T, class... Args>
T JavaObject::Call(std::string_view method, Args&&... args) const {
    std::array<JavaValue, sizeof...(Args)> values{ToJava(std::forward<Args>(args))...};
    JavaValue result = CallValue(method, values, JavaTraits<T>::type);
    if constexpr (!std::is_void_v<T>) return JavaTraits<T>::From(std::move(result), Runtime());
}

template <class T>
T JavaObject::Get(std::string_view field) const {
    return JavaTraits<T>::From(GetValue(field, JavaTraits<T>::type), Runtime());
}

}  // namespace engine::java
