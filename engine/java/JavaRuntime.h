// The pluggable runtime behind the Java bridge. On this machine DesktopJavaRuntime dispatches to
// C++ classes registered by Java class name (the android/ stand-ins); an Android build installs a
// JNI runtime in the same place. JavaObject, JavaClass and JavaProxy only talk to this interface.
//
// Threads: every operation may be called on any thread (the main thread, pool tasks, and the Java
// side's own threads calling back into proxies); implementations synchronise themselves.
// Errors: every failure is a JavaException (see JavaException.h).
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/java/JavaValue.h"

namespace engine::java {

class JavaRuntime : public std::enable_shared_from_this<JavaRuntime> {
public:
    virtual ~JavaRuntime() = default;

    virtual bool HasClass(std::string_view className) = 0;
    // Runs the constructor that matches the argument types; the result is a new counted reference.
    virtual InstancePtr NewObject(std::string_view className, std::span<const JavaValue> args) = 0;
    // A call is looked up by name, argument types and result type, as a JNI signature is.
    virtual JavaValue CallMethod(const InstancePtr& target, std::string_view method,
                                 std::span<const JavaValue> args, JavaType returnType) = 0;
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 std::span<const JavaValue> args, JavaType returnType) = 0;
    virtual JavaValue GetField(const InstancePtr& target, std::string_view field, JavaType type) = 0;
    virtual JavaValue GetStaticField(std::string_view className, std::string_view field,
                                     JavaType type) = 0;
    virtual void SetStaticField(std::string_view className, std::string_view field,
                                const JavaValue& value) = 0;

    // The runtime that new JavaObject and JavaClass handles bind to; objects keep the runtime that
    // made them. Returns the previously installed runtime. Any thread.
    static std::shared_ptr<JavaRuntime> Install(std::shared_ptr<JavaRuntime> runtime);
    // Null when none is installed.
    static std::shared_ptr<JavaRuntime> Current();
    // The installed runtime, or a JavaException naming `forWhat` when there is none.
    static std::shared_ptr<JavaRuntime> Require(std::string_view forWhat);
};

}  // namespace engine::java
