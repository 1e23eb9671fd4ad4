/*
 * Creates the Java object once, in the constructor, and passes requests and advert reports to it
 * by Java method name.
 */
#include "social/ads/MoPubNativeAdPluginWrapper.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "social/ads/MoPubNativeAdPluginListenerProxy.h"

namespace corvalin {

MoPubNativeAdPluginWrapper::MoPubNativeAdPluginWrapper(const std::string& adUnitId,
                                                       IMoPubNativeAdPluginListener* listener, LogLevel logLevel)
    : _proxy(std::make_shared<MoPubNativeAdPluginListenerProxy>(listener)) {
    // An exception leaving this constructor would leave the owner without a wrapper. Caught here,
    // it leaves _plugin in its default null state, which HasJavaObject tests before each call.
    try {
        _plugin = engine::java::JavaObject(PLUGIN_CLASS, adUnitId, _proxy, static_cast<std::int32_t>(logLevel));
    } catch (...) {
        AppLog::e(TAG,
                  "The advert plug-in cannot be made: " + engine::Clip(engine::FullText(std::current_exception())));
    }
}

// The proxy is shared and was handed to the Java side, so it can outlive this wrapper; its raw
// listener pointer has to be cleared here.
MoPubNativeAdPluginWrapper::~MoPubNativeAdPluginWrapper() { _proxy->Detach(); }

void MoPubNativeAdPluginWrapper::RequestNativeAd() {
    if (HasJavaObject()) _plugin.Call("requestNativeAd");
}

void MoPubNativeAdPluginWrapper::OnImpressionAd(std::int32_t adIndex) {
    if (HasJavaObject()) _plugin.Call("onImpressionAd", adIndex);
}

void MoPubNativeAdPluginWrapper::OnClickAd(std::int32_t adIndex) {
    if (HasJavaObject()) _plugin.Call("onClickAd", adIndex);
}

void MoPubNativeAdPluginWrapper::OnCloseAd(std::int32_t adIndex) {
    if (HasJavaObject()) _plugin.Call("onCloseAd", adIndex);
}

}  // namespace corvalin
