// Base of the C++ classes that play Java classes for DesktopJavaRuntime (the android/ stand-ins).
// A subclass passes its Java class name and is registered with a HostClass binding under it.
// Threads: as the subclass states; the runtime calls it on the caller's thread.
#pragma once

#include <string>

#include "engine/java/JavaInstance.h"

namespace engine::java {

class HostObject : public JavaInstance {
public:
    explicit HostObject(std::string className) : _className(std::move(className)) {}

    const std::string& ClassName() const override { return _className; }

private:
    std::string _className;
};

}  // namespace engine::java
