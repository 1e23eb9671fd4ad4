// The app's handle on the Java application manager (installed applications and the companion
// app). Only what the companion-app entry and the home window's prompt need so far: HasOvlo tells
// whether the phone has the companion app, OpenOvlo starts it.
// Main thread only (the Java side takes the call on its own terms).
#pragma once

#include "engine/java/JavaObject.h"

namespace corvalin {

class ApplicationManagerWrapperObject {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.external_applications.wrappers.ApplicationManagerWrapperObject";

    ApplicationManagerWrapperObject() : _manager(JAVA_CLASS) {}

    bool HasOvlo() const { return _manager.Call<bool>("hasOvlo"); }
    void OpenOvlo() { _manager.Call("openOvlo"); }

private:
    engine::java::JavaObject _manager;
};

}  // namespace corvalin
