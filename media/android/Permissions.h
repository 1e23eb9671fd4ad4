// The runtime permissions the app may ask the Android side to make sure of, as flags. A plain value.
#pragma once

namespace corvalin {

enum class Permissions : int {
    None = 0,
    ExternalStorage = 1,
    Speech = 2,
};

constexpr Permissions operator|(Permissions a, Permissions b) {
    return static_cast<Permissions>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(Permissions set, Permissions flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

}  // namespace corvalin
