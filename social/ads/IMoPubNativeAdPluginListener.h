// The advert plug-in's callbacks, as the Java interface com.corvalin.ads.IMoPubNativeAdPluginListener
// names them. Called on the plug-in's own Java threads: an implementation hands every effect on app
// state to the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvalin {

class IMoPubNativeAdPluginListener {
public:
    virtual ~IMoPubNativeAdPluginListener() = default;

    virtual void OnNativeImpression(const std::string& adUnitId) = 0;
    virtual void OnClick(const std::string& adUnitId) = 0;
    virtual void OnNativeFail(const std::string& adUnitId, const std::string& errorCode) = 0;
    virtual void OnNativeLoad(const std::string& adUnitId, const std::string& jsonString) = 0;
    virtual void OnInitializationFinished(const std::string& adUnitId, std::int32_t logLevel) = 0;
    virtual void OnConsentStatusChanged(const std::string& oldConsentStatus, const std::string& newConsentStatus,
                                        const std::string& canCollectPersonalInfo) = 0;
    // Answered on the calling Java thread.
    virtual std::vector<std::uint8_t> GetEventData(std::int32_t id) = 0;
};

}  // namespace corvalin
