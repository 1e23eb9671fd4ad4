// Bus message of the home launcher: the companion-app entry was chosen and the companion app is
// installed. Carries the application manager through which the main window's prompt opens it.
// Any thread: a plain value, copied for each handler.
#pragma once

#include <memory>

namespace corvalin {

class ApplicationManagerWrapperObject;

struct ApplicationMenuOpenOvlo {
    std::shared_ptr<ApplicationManagerWrapperObject> Manager;
};

}  // namespace corvalin
