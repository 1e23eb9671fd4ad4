// What a window that asked the Java application manager for a list hears back: OnResult once the
// result can be read. Called on the main thread (ApplicationManagerWrapperProxy hands it over).
#pragma once

namespace corvalin {

class IApplicationManagerWrapperProxy {
public:
    virtual ~IApplicationManagerWrapperProxy() = default;
    virtual void OnResult() = 0;
};

}  // namespace corvalin
