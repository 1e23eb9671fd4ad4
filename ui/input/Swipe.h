// Direction of a touchpad swipe.
#pragma once

namespace corvalin {

enum class Swipe { Left = 0, Right = 1, Down = 2, Up = 3 };

}  // namespace corvalin
