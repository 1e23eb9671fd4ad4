// Bus message: the application is asked to close (the navigator posts it; the quitting screen says
// goodbye and quits). No fields.
// Any thread: a plain value, copied for each handler.
#pragma once

namespace corvalin {

struct ApplicationQuit {};

}  // namespace corvalin
