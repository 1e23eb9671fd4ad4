// Bus message: close the text input panel if it is shown. No fields.
// Any thread: a plain value, copied for each handler.
#pragma once

namespace corvalin {

struct CloseTextInputEvent {};

}  // namespace corvalin
