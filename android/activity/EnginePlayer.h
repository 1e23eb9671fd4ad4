// Stand-in of the engine's Java player class (engine/java/EnginePlayer.h): its static field
// "currentActivity", the running activity. Threads: any thread.
#pragma once

#include <memory>

#include "android/activity/Activity.h"

namespace android_side {

class EnginePlayer {
public:
    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<Activity::State> state);
};

}  // namespace android_side
