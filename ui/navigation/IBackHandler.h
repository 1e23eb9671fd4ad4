// A window told when Back removes it: after its Hide and before its Close. Main thread only.
#pragma once

namespace corvalin {

class IBackHandler {
public:
    virtual ~IBackHandler() = default;
    virtual void OnBack() = 0;
};

}  // namespace corvalin
