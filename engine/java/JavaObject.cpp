/*
 * Manages the shared handle behind JavaObject and passes calls on to its runtime. Creation and
 * received results both go through Wrap, which pairs an instance with the runtime that made it. A
 * call takes counted copies of both from Target and then runs without the handle's lock, so Java
 * code may call back into the same object.
 */
#include "engine/java/JavaObject.h"

#include "engine/java/JavaException.h"
#include "engine/java/JavaInstance.h"
#include "engine/kernel/Exceptions.h"

namespace engine::java {

// The instance must not be null. Its class name is copied before the move, so ClassName and the
// disposed error still work once the instance is released.
std::shared_ptr<JavaObject::Handle> JavaObject::MakeHandle(InstancePtr instance,
                                                           std::shared_ptr<JavaRuntime> runtime) {
    auto handle = std::make_shared<Handle>();
    handle->className = instance->ClassName();
    handle->instance = std::move(instance);
    handle->runtime = std::move(runtime);
    return handle;
}

// A null instance gets no handle at all, so IsNull is true for a Java null.
JavaObject JavaObject::Wrap(InstancePtr instance, std::shared_ptr<JavaRuntime> runtime) {
    JavaObject object;
    if (instance) object._handle = MakeHandle(std::move(instance), std::move(runtime));
    return object;
}

JavaObject JavaObject::Create(std::string_view className, std::span<const JavaValue> args) {
    auto runtime = JavaRuntime::Require(className);
    InstancePtr instance = runtime->NewObject(className, args);
    // A runtime that returns null counts as a failure here, so constructing by class name never
    // quietly yields the null reference.
    if (!instance) {
        throw JavaException("java.lang.InstantiationException", std::string(className));
    }
    return Wrap(std::move(instance), std::move(runtime));
}

// Only the instance is released; the handle, its runtime and its class name stay. A second call
// finds the instance already empty and changes nothing.
void JavaObject::Dispose() {
    if (!_handle) return;
    InstancePtr released;
    {
        std::lock_guard guard(_handle->lock);
        _handle->disposed = true;
        released = std::move(_handle->instance);
    }
    // `released` goes out of scope here, outside the lock: the object's own release (a stand-in
    // joining its threads) must not run under the handle's lock.
}

bool JavaObject::IsDisposed() const {
    if (!_handle) return false;
    std::lock_guard guard(_handle->lock);
    return _handle->disposed;
}

// Needs no lock, because the name is set in MakeHandle before the handle is shared and is not
// changed afterwards.
std::string JavaObject::ClassName() const {
    if (!_handle) return {};
    return _handle->className;
}

// Still answers after Dispose. Call asks for the runtime again once the method has returned, so
// its result can be converted even if the object was disposed meanwhile.
std::shared_ptr<JavaRuntime> JavaObject::Runtime() const {
    if (!_handle) return nullptr;
    std::lock_guard guard(_handle->lock);
    return _handle->runtime;
}

InstancePtr JavaObject::Instance() const {
    if (!_handle) return nullptr;
    std::lock_guard guard(_handle->lock);
    if (_handle->disposed) {
        throw ObjectDisposedException("Cannot access a disposed object. Object name: '" +
                                      _handle->className + "'.");
    }
    return _handle->instance;
}

std::pair<InstancePtr, std::shared_ptr<JavaRuntime>> JavaObject::Target(std::string_view member) const {
    if (!_handle) {
        throw NullReferenceException("Java member '" + std::string(member) +
                                     "' used on a null Java object");
    }
    // Instance throws if the handle is disposed. A Dispose between the two reads does no harm: the
    // local copy holds the object, and the handle keeps its runtime.
    InstancePtr instance = Instance();
    return {std::move(instance), Runtime()};
}

JavaValue JavaObject::CallValue(std::string_view method, std::span<const JavaValue> args,
                                JavaType returnType) const {
    auto [instance, runtime] = Target(method);
    return runtime->CallMethod(instance, method, args, returnType);
}

JavaValue JavaObject::GetValue(std::string_view field, JavaType type) const {
    auto [instance, runtime] = Target(field);
    return runtime->GetField(instance, field, type);
}

// Copies of one handle are equal even when disposed, and so are two null references. Separate
// handles are equal only while both hold the same instance; a disposed one equals no other handle.
bool operator==(const JavaObject& a, const JavaObject& b) {
    if (a._handle == b._handle) return true;
    if (!a._handle || !b._handle) return false;
    // Locks both without deadlock when another thread compares the same pair in reverse. The early
    // return above ensures that these are two different mutexes.
    std::scoped_lock guard(a._handle->lock, b._handle->lock);
    return a._handle->instance && a._handle->instance == b._handle->instance;
}

// Each conversion makes a new handle, so disposing one result does not dispose another handle to
// the same Java object.
JavaObject JavaTraits<JavaObject>::From(JavaValue value, const RuntimePtr& runtime) {
    return JavaObject::Wrap(value.AsInstance(), runtime);
}

// Keeps the order and length of the array; a null element becomes a null JavaObject rather than
// being dropped.
std::vector<JavaObject> JavaTraits<std::vector<JavaObject>>::From(JavaValue value,
                                                                 const RuntimePtr& runtime) {
    std::vector<JavaObject> objects;
    for (InstancePtr& instance : value.AsInstances()) {
        objects.push_back(JavaObject::Wrap(std::move(instance), runtime));
    }
    return objects;
}

// A null reference passes as a null instance, but a disposed one throws here, before the call is
// made.
JavaValue ToJava(const JavaObject& object) { return JavaValue(object.Instance()); }

JavaValue ToJava(const std::vector<JavaObject>& objects) {
    std::vector<InstancePtr> instances;
    instances.reserve(objects.size());
    for (const JavaObject& object : objects) instances.push_back(object.Instance());
    return JavaValue(std::move(instances));
}

}  // namespace engine::java
