// Bus message: the master renderer of the right-eye copies changed; each copy takes its state over.
// No fields.
// Any thread: a plain value, copied for each handler.
#pragma once

namespace corvalin {

struct ExoEyeMaterialChanged {};

}  // namespace corvalin
