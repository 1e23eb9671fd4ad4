// A handle of one Java class for a static facade: bound on first use and kept, so each call does
// not look the class up again. An engine reset (a new run under test, on another phone) drops it.
// Main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/java/JavaClass.h"

namespace corvalin {

class KeptJavaClass {
public:
    explicit KeptJavaClass(const char* className) : _className(className) {}

    // Throws the binding's JavaException when the class does not exist (nothing is kept then).
    const engine::java::JavaClass& Get();

private:
    const char* _className;
    std::optional<engine::java::JavaClass> _class;
    bool _watchingResets = false;
};

}  // namespace corvalin
