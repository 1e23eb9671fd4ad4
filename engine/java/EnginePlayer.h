// The engine's own Java class on Android, whose static field "currentActivity" holds the running
// activity (an android.app.Activity): the way app code reaches activity services (files folder,
// package name, raw resources) through the bridge.
#pragma once

namespace engine::java {

inline constexpr const char* kEnginePlayerClass = "engine.player.EnginePlayer";
inline constexpr const char* kCurrentActivityField = "currentActivity";

}  // namespace engine::java
