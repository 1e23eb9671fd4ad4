/*
 * Registers the activity field as a function that captures the state, so each run builds a new
 * Activity over the same shared data.
 */
#include "android/activity/EnginePlayer.h"

#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/EnginePlayer.h"

namespace android_side {

void EnginePlayer::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<Activity::State> state) {
    runtime.Register(engine::java::kEnginePlayerClass)
        .StaticField(engine::java::kCurrentActivityField, [state] { return std::make_shared<Activity>(state); });
}

}  // namespace android_side
