// Bus message: the main window was shown. No fields.
// Any thread: a plain value, copied for each handler.
#pragma once

namespace corvalin {

struct MainWindowOpened {};

}  // namespace corvalin
