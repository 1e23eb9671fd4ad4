// The kinds of bottom button, one asset each. Any thread: a plain value.
#pragma once

namespace corvalin {

enum class BottomButtonType {
    Back = 0,
    Profile = 1,
    Login = 2,
    Home = 3,
    Desktop = 4,
    Mobile = 5,
    Settings = 6,
    Tutorial = 7,
    Add = 8,
    Recenter = 9,
    Hide = 10,
};

const char* ToString(BottomButtonType type);

}  // namespace corvalin
