// The app's handle of the Java advert plug-in (com.corvalin.ads.MoPubNativeAdPlugin), made with the
// unit id, a listener proxy over `listener` and the log level. When the Java object cannot be made
// (no plug-in on this phone), the failure is logged once and every call is ignored. Destroying the
// wrapper detaches the proxy, so the plug-in's later callbacks reach nobody.
// Threads: made, called and destroyed on the main thread; the proxy is called on Java threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/java/JavaObject.h"
#include "social/ads/IMoPubNativeAdPluginListener.h"
#include "social/ads/LogLevel.h"

namespace corvalin {

class MoPubNativeAdPluginListenerProxy;

class MoPubNativeAdPluginWrapper {
public:
    static constexpr const char* TAG = "MoPubNativeAdPluginWrapper";
    static constexpr const char* PLUGIN_CLASS = "com.corvalin.ads.MoPubNativeAdPlugin";

    MoPubNativeAdPluginWrapper(const std::string& adUnitId, IMoPubNativeAdPluginListener* listener, LogLevel logLevel);
    ~MoPubNativeAdPluginWrapper();
    MoPubNativeAdPluginWrapper(const MoPubNativeAdPluginWrapper&) = delete;
    MoPubNativeAdPluginWrapper& operator=(const MoPubNativeAdPluginWrapper&) = delete;

    bool HasJavaObject() const { return !_plugin.IsNull(); }

    // A Java error of the call itself is thrown (engine::java::JavaException).
    void RequestNativeAd();
    void OnImpressionAd(std::int32_t adIndex);
    void OnClickAd(std::int32_t adIndex);
    void OnCloseAd(std::int32_t adIndex);

private:
    std::shared_ptr<MoPubNativeAdPluginListenerProxy> _proxy;
    engine::java::JavaObject _plugin;
};

}  // namespace corvalin
