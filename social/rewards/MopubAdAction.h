// What happened to a native advert, as the advert-activity report names it ("load", "click"). Any
// thread: pure functions.
#pragma once

#include <cstdint>
#include <string>

namespace corvalin {

enum class MopubAdAction : std::int32_t {
    load = 0,
    impression = 1,
    close = 2,
    click = 3,
};

class MopubAdActions {
public:
    // The wire name; "" for a value outside the enumeration.
    static std::string Name(MopubAdAction action);
};

}  // namespace corvalin
