// What one tutorial page explains.
#pragma once

namespace corvalin {

enum class TutorialType { Click = 0, Navigate = 1, LockVideo = 2, ControlPlayer = 3, Search = 4, Keyboard = 5, Spherical = 6, SwitchMode = 7 };

}  // namespace corvalin
