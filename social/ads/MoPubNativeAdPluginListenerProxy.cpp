/*
 * Maps each Java method name to a listener call: the constructor registers one handler per name,
 * and the handlers share Forward, which holds the lock for the whole call.
 */
#include "social/ads/MoPubNativeAdPluginListenerProxy.h"

namespace corvalin {

MoPubNativeAdPluginListenerProxy::MoPubNativeAdPluginListenerProxy(IMoPubNativeAdPluginListener* listener)
    : JavaProxy(INTERFACE), _listener(listener) {
    On("onNativeImpression", [this](std::string unit) { Forward([&](auto& l) { l.OnNativeImpression(unit); }); });
    On("onClick", [this](std::string unit) { Forward([&](auto& l) { l.OnClick(unit); }); });
    On("onNativeFail", [this](std::string unit, std::string errorCode) {
        Forward([&](auto& l) { l.OnNativeFail(unit, errorCode); });
    });
    On("onNativeLoad", [this](std::string unit, std::string json) {
        Forward([&](auto& l) { l.OnNativeLoad(unit, json); });
    });
    On("onInitializationFinished", [this](std::string unit, std::int32_t logLevel) {
        Forward([&](auto& l) { l.OnInitializationFinished(unit, logLevel); });
    });
    On("onConsentStatusChanged", [this](std::string oldStatus, std::string newStatus, std::string canCollect) {
        Forward([&](auto& l) { l.OnConsentStatusChanged(oldStatus, newStatus, canCollect); });
    });
    On("getEventData", [this](std::int32_t id) {
        // Forward returns nothing, so the bytes come out through this captured local.
        std::vector<std::uint8_t> data;
        Forward([&](auto& l) { data = l.GetEventData(id); });
        return data;
    });
}

void MoPubNativeAdPluginListenerProxy::Detach() {
    // std::mutex is not recursive and Forward still holds it during a listener call, so a listener
    // method must not lead to Detach on its own thread.
    std::lock_guard<std::mutex> guard(_lock);
    _listener = nullptr;
}

}  // namespace corvalin
