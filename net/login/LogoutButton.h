// The profile window's logout button: a VRButton with no behaviour of its own; the window that
// holds it listens to its click and logs out (ILoginManager::Logout). Main thread only.
#pragma once

#include "ui/widgets/VRButton.h"

namespace corvalin {

class LogoutButton : public VRButton {};

}  // namespace corvalin
