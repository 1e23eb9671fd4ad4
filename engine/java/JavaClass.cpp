/*
 * Binds a handle to the runtime installed at construction and controls how long that binding
 * lasts. A null runtime pointer in the shared handle is the disposed state, and member access goes
 * through Bound, which checks it under the lock.
 */
#include "engine/java/JavaClass.h"

#include "engine/java/JavaException.h"
#include "engine/kernel/Exceptions.h"

namespace engine::java {

JavaClass::JavaClass(std::string className) : _handle(std::make_shared<Handle>()) {
    auto runtime = JavaRuntime::Require(className);
    if (!runtime->HasClass(className)) {
        throw JavaException("java.lang.ClassNotFoundException", className);
    }
    // Moved only now, because the checks above still need the name.
    _handle->className = std::move(className);
    _handle->runtime = std::move(runtime);
}

void JavaClass::Dispose() {
    std::lock_guard guard(_handle->lock);
    _handle->runtime.reset();
}

bool JavaClass::IsDisposed() const {
    std::lock_guard guard(_handle->lock);
    return !_handle->runtime;
}

// Returns a counted copy, so a Dispose on another thread cannot destroy the runtime during a call
// already under way. The error names the class, not the member.
std::shared_ptr<JavaRuntime> JavaClass::Bound(std::string_view) const {
    std::lock_guard guard(_handle->lock);
    if (!_handle->runtime) {
        throw ObjectDisposedException("Cannot access a disposed object. Object name: '" +
                                      _handle->className + "'.");
    }
    return _handle->runtime;
}

}  // namespace engine::java
