// How the photo viewer bends the picture around the user. Any thread (a value type).
#pragma once

#include <string>

namespace corvalin {

enum class PhotoViewMode { Flat = 0, Cylindrical = 1, Spherical = 2 };

inline std::string ToString(PhotoViewMode mode) {
    switch (mode) {
        case PhotoViewMode::Flat:
            return "Flat";
        case PhotoViewMode::Cylindrical:
            return "Cylindrical";
        case PhotoViewMode::Spherical:
            return "Spherical";
    }
    return std::to_string(static_cast<int>(mode));
}

}  // namespace corvalin
