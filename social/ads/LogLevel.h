// How much the advert plug-in logs; handed to it as the integer value. Any thread: a plain value.
#pragma once

#include <cstdint>

namespace corvalin {

enum class LogLevel : std::int32_t { Debug = 20, Info = 30, None = 70 };

}  // namespace corvalin
