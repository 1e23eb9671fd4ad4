// The Java runtime of this machine: Java classes are C++ classes registered by their Java names
// (HostClass bindings of HostObject subclasses, the android/ stand-ins). Calls dispatch by name and
// exact argument and result types; an interface implemented by the app (JavaProxy) is called
// through its method table. Everything a stand-in throws reaches the caller as a JavaException
// (a non-Java C++ exception as "java.lang.RuntimeException").
//
// Threads: Register while setting up, before the runtime is shared; every other operation on any
// thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/java/HostClass.h"
#include "engine/java/JavaRuntime.h"

namespace engine::java {

class DesktopJavaRuntime final : public JavaRuntime {
public:
    static std::shared_ptr<DesktopJavaRuntime> Create();

    // Adds a class; a name may be registered once.
    HostClass& Register(std::string className);

    // Objects made by NewObject that are still referenced, for tests of reference counting.
    std::size_t LiveObjects(std::string_view className) const;

    bool HasClass(std::string_view className) override;
    InstancePtr NewObject(std::string_view className, std::span<const JavaValue> args) override;
    JavaValue CallMethod(const InstancePtr& target, std::string_view method,
                         std::span<const JavaValue> args, JavaType returnType) override;
    JavaValue CallStatic(std::string_view className, std::string_view method,
                         std::span<const JavaValue> args, JavaType returnType) override;
    JavaValue GetField(const InstancePtr& target, std::string_view field, JavaType type) override;
    JavaValue GetStaticField(std::string_view className, std::string_view field, JavaType type) override;
    void SetStaticField(std::string_view className, std::string_view field, const JavaValue& value) override;

private:
    DesktopJavaRuntime() = default;

    const HostClass& Find(std::string_view className) const;
    RuntimePtr Self() { return shared_from_this(); }

    mutable std::mutex _lock;
    std::unordered_map<std::string, std::unique_ptr<HostClass>> _classes;
    mutable std::vector<std::weak_ptr<JavaInstance>> _created;
};

}  // namespace engine::java
