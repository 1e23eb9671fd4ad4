// Something that shows the user a warning message (the warning dialog). Main thread only.
#pragma once

#include <string>

namespace corvalin {

class IWarning {
public:
    virtual ~IWarning() = default;
    virtual void ShowWarning(const std::string& message) = 0;
};

}  // namespace corvalin
