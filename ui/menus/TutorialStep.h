// The user's answer to a tutorial page.
#pragma once

namespace corvalin {

enum class TutorialStep { Next = 0, Close = 1 };

}  // namespace corvalin
