// The app's handle of one Java class, for static methods and static fields. Binding checks that the
// class exists (JavaException "java.lang.ClassNotFoundException" otherwise). Copies share one
// handle; Dispose releases it for all copies, after which calls throw ObjectDisposedException.
// Threads: any thread.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaRuntime.h"
#include "engine/java/JavaTraits.h"

namespace engine::java {

class JavaClass {
public:
    explicit JavaClass(std::string className);

    template <class T = void, class... Args>
    T CallStatic(std::string_view method, Args&&... args) const {
        std::array<JavaValue, sizeof...(Args)> values{ToJava(std::forward<Args>(args))...};
        auto runtime = Bound(method);
        JavaValue result = runtime->CallStatic(_handle->className, method, values, JavaTraits<T>::type);
        if constexpr (!std::is_void_v<T>) return JavaTraits<T>::From(std::move(result), runtime);
    }

    template <class T>
    T GetStatic(std::string_view field) const {
        auto runtime = Bound(field);
        return JavaTraits<T>::From(runtime->GetStaticField(_handle->className, field, JavaTraits<T>::type),
                                   runtime);
    }

    template <class V>
    void SetStatic(std::string_view field, V&& value) const {
        auto runtime = Bound(field);
        runtime->SetStaticField(_handle->className, field, ToJava(std::forward<V>(value)));
    }

    void Dispose();
    bool IsDisposed() const;
    const std::string& ClassName() const { return _handle->className; }

private:
    struct Handle {
        std::string className;
        mutable std::mutex lock;
        std::shared_ptr<JavaRuntime> runtime;  // null once disposed
    };

    // The runtime for a member access; throws ObjectDisposedException once disposed.
    std::shared_ptr<JavaRuntime> Bound(std::string_view member) const;

    std::shared_ptr<Handle> _handle;
};

}  // namespace engine::java
