/*
 * Looks up a Java class on the first Get and returns the kept handle until a reset.
 */
#include "media/android/KeptJavaClass.h"

#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace corvalin {

const engine::java::JavaClass& KeptJavaClass::Get() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!_watchingResets) {
        _watchingResets = true;
        // Captures this, so the object must outlive the event's handlers.
        engine::Runtime::resetting().Add([this] { _class.reset(); });
    }
    if (!_class) _class.emplace(_className);
    return *_class;
}

}  // namespace corvalin
