// Which sphere a panoramic picture is projected on; meaningful only when the picture is panoramic.
#pragma once

namespace corvalin {

enum class SphericalType { ST360 = 0, ST270 = 1, ST180 = 2 };

}  // namespace corvalin
