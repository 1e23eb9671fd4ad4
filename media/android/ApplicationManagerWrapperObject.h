// The app's handle on the Java application manager (installed applications and the companion
// app). Only what the home window's prompt needs so far: OpenOvlo starts the companion app.
// Main thread only (the Java side takes the call on its own terms).
#pragma once

#include "engine/java/JavaObject.h"

namespace corvalin {

class ApplicationManagerWrapperObject {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.external_applications.wrappers.ApplicationManagerWrapperObject";

    ApplicationManagerWrapperObject() : _manager(JAVA_CLASS) {}

    void OpenOvlo() { _manager.Call("openOvlo"); }

private:
    engine::java::JavaObject _manager;
};

}  // namespace corvalin
