// Direction of a transparency fade.
#pragma once

namespace corvalin {

enum class Fade { In = 0, Out = 1 };

}  // namespace corvalin
