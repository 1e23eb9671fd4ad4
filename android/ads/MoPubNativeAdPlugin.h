// Stand-in of com.corvalin.ads.MoPubNativeAdPlugin, the native-ads plug-in: constructed with
// (String unitId, IMoPubNativeAdPluginListener, int logLevel). On the plug-in's own thread it
// reports onInitializationFinished(unitId, logLevel) once; each requestNativeAd() then answers
// onNativeLoad(unitId, json) with the next advert (a JSON record whose adIndex counts 0, 1, ... per
// plug-in), or onNativeFail(unitId, "NETWORK_NO_FILL") when there is none or the test makes the
// next request fail. The adverts come from the advert network when one is set (devservices'
// /ads/native, asked on the plug-in's thread, one advert per request: no fill, no answer or an
// unreadable one fail the request), else from the inventory. onImpressionAd(int), onClickAd(int)
// and onCloseAd(int) are recorded; impressions and clicks are confirmed through
// onNativeImpression(unitId) and onClick(unitId), and an impression asks the listener's
// getEventData(0) for the report it sends.
// Threads: methods from any thread; callbacks on the plug-in's thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "android/support/JavaThread.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class MoPubNativeAdPlugin : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.ads.MoPubNativeAdPlugin";
    static constexpr const char* kListenerInterface = "com.corvalin.ads.IMoPubNativeAdPluginListener";

    struct Advert {
        std::string title;
        std::string text;
        std::string callToAction;
        std::string mainImageUrl;
        std::string iconImageUrl;
        std::string clickDestinationUrl;
    };

    // The advert network. Any thread.
    class State {
    public:
        // The adverts served in turn (the default is one placeholder advert).
        void SetInventory(std::vector<Advert> adverts);
        // The advert network's address ("http://127.0.0.1:PORT/ads/"); empty: the inventory.
        void SetAdvertNetwork(std::string baseUrl);
        // The next `count` requests fail.
        void FailNextRequests(int count);
        int Requests() const;
        // "impression 3", "click 3", "close 3" in arrival order.
        std::vector<std::string> Reports() const;
        // What the app answered to the last getEventData.
        std::vector<std::uint8_t> LastEventData() const;

    private:
        friend class MoPubNativeAdPlugin;
        mutable std::mutex _lock;
        std::vector<Advert> _inventory{{"Placeholder advert", "An advert of the desktop plug-in", "Open",
                                        "", "", "https://example.invalid/advert"}};
        std::string _network;
        int _failNext = 0;
        int _requests = 0;
        std::vector<std::string> _reports;
        std::vector<std::uint8_t> _lastEventData;
    };

    MoPubNativeAdPlugin(std::shared_ptr<State> state, std::string unitId, engine::java::JavaObject listener,
                        std::int32_t logLevel);
    ~MoPubNativeAdPlugin() override;

    void RequestNativeAd();
    void OnImpressionAd(std::int32_t adIndex);
    void OnClickAd(std::int32_t adIndex);
    void OnCloseAd(std::int32_t adIndex);
    void WaitIdle() { _thread.WaitIdle(); }

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    void Report(std::string what);
    // The next advert of the network as the plug-in's record (without its index); nothing when
    // there is no fill. Plug-in thread.
    std::optional<nlohmann::json> FetchAdvert(const std::string& network);

    std::shared_ptr<State> _state;
    std::string _unitId;
    engine::java::JavaObject _listener;
    std::int32_t _nextIndex = 0;  // plug-in thread only
    int _networkRequests = 0;     // plug-in thread only
    JavaThread _thread{"MoPubNativeAdPlugin"};  // last: stopped first
};

}  // namespace android_side
