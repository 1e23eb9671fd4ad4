// Bus message for the right-eye copies of a renderer: set a matrix property of their material.
// Any thread: a plain value, copied for each handler.
#pragma once

#include <cstdint>

#include "engine/math/Matrix4x4.h"

namespace corvalin {

struct UpdateVideoMatrix {
    std::int32_t PropertyId = 0;  // id of the material property
    engine::Matrix4x4 MatrixValue;
};

}  // namespace corvalin
