// Bus message of the video player: show the status label with this text.
// Any thread: a plain value, copied for each handler.
#pragma once

#include <string>

namespace corvalin {

struct ShowStatusLabelEvent {
    std::string Message;
};

}  // namespace corvalin
