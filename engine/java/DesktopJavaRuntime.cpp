/*
 * Looks up registered classes by dotted name and runs their bindings. An operation finds the class
 * through Find, picks the constructor, method or field from it, and invokes that inside AsJava,
 * which turns foreign exceptions into Java ones. The lock guards only the class map and the list
 * of created objects; it is never held while a binding runs, so a binding can call back into the
 * runtime.
 */
#include "engine/java/DesktopJavaRuntime.h"

#include <algorithm>
#include <exception>

#include "engine/java/JavaProxy.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"

namespace engine::java {

namespace {

// JNI spells packages with "/"; the registry keeps the dotted form.
std::string Dotted(std::string_view className) {
    // Callers may use either spelling: "java/lang/String" and "java.lang.String" reach the same
    // entry.
    std::string name(className);
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

// Runs stand-in code; anything it throws leaves as a Java exception.
template <class F>
auto AsJava(F&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const JavaException&) {
        // A JavaException passes unchanged, keeping its own Java class name; this handler has to
        // come before the catch-all, which would turn it into a RuntimeException.
        throw;
    } catch (...) {
        throw JavaException("java.lang.RuntimeException",
                            engine::Clip(engine::FullText(std::current_exception())));
    }
}

}  // namespace

std::shared_ptr<DesktopJavaRuntime> DesktopJavaRuntime::Create() {
    // std::make_shared cannot reach the private constructor. The object must be owned by a
    // shared_ptr from the start, since Self() relies on shared_from_this().
    return std::shared_ptr<DesktopJavaRuntime>(new DesktopJavaRuntime());
}

HostClass& DesktopJavaRuntime::Register(std::string className) {
    std::lock_guard guard(_lock);
    std::string name = Dotted(className);
    ENGINE_ASSERT(_classes.find(name) == _classes.end(), "Java class registered twice");
    // Each class sits in its own allocation, so the returned reference stays valid while more
    // classes are added. The caller fills the class in after the lock is released, which is why
    // registration belongs before sharing.
    auto [it, inserted] = _classes.emplace(name, std::make_unique<HostClass>(name));
    return *it->second;
}

std::size_t DesktopJavaRuntime::LiveObjects(std::string_view className) const {
    std::lock_guard guard(_lock);
    std::string name = Dotted(className);
    std::size_t count = 0;
    for (const auto& weak : _created) {
        // Locking the weak pointer keeps the object alive while its name is compared; expired
        // entries are skipped. Only objects made through NewObject are in the list, not those a
        // binding creates by itself.
        if (auto instance = weak.lock(); instance && instance->ClassName() == name) ++count;
    }
    return count;
}

const HostClass& DesktopJavaRuntime::Find(std::string_view className) const {
    std::lock_guard guard(_lock);
    auto found = _classes.find(Dotted(className));
    if (found == _classes.end()) {
        throw JavaException("java.lang.ClassNotFoundException", std::string(className));
    }
    // Classes are never removed, so the reference stays valid outside the lock.
    return *found->second;
}

bool DesktopJavaRuntime::HasClass(std::string_view className) {
    std::lock_guard guard(_lock);
    return _classes.find(Dotted(className)) != _classes.end();
}

InstancePtr DesktopJavaRuntime::NewObject(std::string_view className, std::span<const JavaValue> args) {
    const HostClass& cls = Find(className);
    const HostClass::Member& constructor = cls.FindConstructor(args);
    RuntimePtr self = Self();
    // Runs before the lock is taken, because a constructor that uses this runtime would otherwise
    // lock the same non-recursive mutex again. If it throws, nothing is recorded.
    InstancePtr instance = AsJava([&] { return constructor.invoke(nullptr, args, self).AsInstance(); });
    std::lock_guard guard(_lock);
    // Dropping the expired entries at each creation keeps the list from growing with every object
    // ever made. The entries are weak, so the list itself keeps no object alive.
    std::erase_if(_created, [](const std::weak_ptr<JavaInstance>& weak) { return weak.expired(); });
    _created.push_back(instance);
    return instance;
}

JavaValue DesktopJavaRuntime::CallMethod(const InstancePtr& target, std::string_view method,
                                         std::span<const JavaValue> args, JavaType returnType) {
    if (!target) throw JavaException("java.lang.NullPointerException", "call of " + std::string(method));
    RuntimePtr self = Self();
    // Proxies are answered before any registry lookup, so their interface needs no registered
    // class here. Their call is not wrapped in AsJava.
    if (auto* proxy = dynamic_cast<JavaProxy*>(target.get())) {
        return proxy->Invoke(method, args, returnType, self);
    }
    // The lookup stays outside AsJava, so its exceptions leave as they were thrown; only the
    // binding's own are converted.
    const HostClass::Member& member = Find(target->ClassName()).FindMethod(method, false, args, returnType);
    return AsJava([&] { return member.invoke(target.get(), args, self); });
}

JavaValue DesktopJavaRuntime::CallStatic(std::string_view className, std::string_view method,
                                         std::span<const JavaValue> args, JavaType returnType) {
    const HostClass::Member& member = Find(className).FindMethod(method, true, args, returnType);
    RuntimePtr self = Self();
    return AsJava([&] { return member.invoke(nullptr, args, self); });
}

JavaValue DesktopJavaRuntime::GetField(const InstancePtr& target, std::string_view field, JavaType type) {
    if (!target) throw JavaException("java.lang.NullPointerException", "read of " + std::string(field));
    // An interface proxy has no instance fields, so a read fails here without searching the
    // registry.
    if (dynamic_cast<JavaProxy*>(target.get()) != nullptr) {
        throw JavaException("java.lang.NoSuchFieldError",
                            "interface " + target->ClassName() + " has no field " + std::string(field));
    }
    const HostClass::FieldBinding& binding = Find(target->ClassName()).FindField(field, false, type);
    return AsJava([&] { return binding.get(target.get()); });
}

JavaValue DesktopJavaRuntime::GetStaticField(std::string_view className, std::string_view field,
                                             JavaType type) {
    const HostClass::FieldBinding& binding = Find(className).FindField(field, true, type);
    return AsJava([&] { return binding.get(nullptr); });
}

void DesktopJavaRuntime::SetStaticField(std::string_view className, std::string_view field,
                                        const JavaValue& value) {
    const HostClass& cls = Find(className);
    // The lookup gets JavaType::Null instead of the value's type; whether the value fits is
    // decided just below, where the message can name both types.
    const HostClass::FieldBinding& binding = cls.FindField(field, true, JavaType::Null);
    if (!IsAssignable(binding.type, value.Type())) {
        throw JavaException("java.lang.IllegalArgumentException",
                            cls.Name() + "." + binding.name + " is " + JavaTypeName(binding.type) +
                                ", cannot take " + JavaTypeName(value.Type()));
    }
    // A binding without a setter is a final field. The type is checked first, so a value of the
    // wrong type for a final field reports IllegalArgumentException.
    if (!binding.set) {
        throw JavaException("java.lang.IllegalAccessException",
                            cls.Name() + "." + binding.name + " is final");
    }
    RuntimePtr self = Self();
    AsJava([&] { binding.set(value, self); });
}

}  // namespace engine::java
