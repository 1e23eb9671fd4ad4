// The app's implementation of com.corvalin.ads.IMoPubNativeAdPluginListener: every Java call goes
// unchanged to the listener it was built with, on the calling Java thread. Detach (from the
// listener's owner, before the listener goes away) makes later calls do nothing and answer an empty
// array; it waits for a call in progress to end.
// Threads: Java calls on any thread; Detach on the listener owner's thread.
#pragma once

#include <mutex>

#include "engine/java/JavaProxy.h"
#include "social/ads/IMoPubNativeAdPluginListener.h"

namespace corvalin {

class MoPubNativeAdPluginListenerProxy : public engine::java::JavaProxy {
public:
    static constexpr const char* INTERFACE = "com.corvalin.ads.IMoPubNativeAdPluginListener";

    explicit MoPubNativeAdPluginListenerProxy(IMoPubNativeAdPluginListener* listener);

    void Detach();

private:
    template <typename Call>
    void Forward(Call call) {
        std::lock_guard<std::mutex> guard(_lock);
        if (_listener) call(*_listener);
    }

    std::mutex _lock;
    IMoPubNativeAdPluginListener* _listener;
};

}  // namespace corvalin
