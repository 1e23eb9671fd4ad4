// An object on the Java side as the runtime sees it: a C++ stand-in, a JNI reference, or an
// interface implemented by the app (JavaProxy). Reference counted by std::shared_ptr: every
// JavaObject handle, every value in flight and every Java-side holder counts, and the object is
// released when the last one lets go.
// Any thread; subclasses state their own rules.
#pragma once

#include <string>

namespace engine::java {

class JavaInstance {
public:
    virtual ~JavaInstance() = default;
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;

    // The Java class name (dotted, "$" for nested classes); for a proxy, its interface.
    virtual const std::string& ClassName() const = 0;

protected:
    JavaInstance() = default;
};

}  // namespace engine::java
