// The app's side of the web engine's ready report; BrowserLifecycleWrapperProxy delivers it on the
// main thread.
#pragma once

namespace corvalin {

class IBrowserLifecycleWrapperProxy {
public:
    virtual ~IBrowserLifecycleWrapperProxy() = default;

    // Sessions may be started from now on.
    virtual void OnBrowserReady() = 0;
};

}  // namespace corvalin
