// The app's one advert loader over the Java advert plug-in. It asks the plug-in for adverts in
// warm-ups of five requests, one after another, keeps the loaded ones on a stack (the newest is
// handed out first), hands one at a time to the advert card and passes the card's reports back to
// the plug-in by advert index. A loader made with MopubConstants::NO_ADS is inert: it makes no
// plug-in, warms up nothing and rejects every AcquireAd.
//
// The count of failed loads is one for the whole process: a loader with a real unit id starts it
// at 0, every failed load adds 1 for the rest of the run, and from 3 on AcquireAd rejects with
// "No ads available" whatever is buffered (the player then shows no pre-roll advert).
//
// Threads: made, used and destroyed on the main thread, where all its state lives. The plug-in's
// callbacks come on Java threads: each hands its whole effect (log line included) to the main
// thread through the pump's queue, in arrival order, and is dropped there if the loader is gone.
// GetEventData alone is answered on the calling Java thread; it reads only the settings.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/ads/IMoPubNativeAdLoader.h"
#include "social/ads/IMoPubNativeAdPluginListener.h"
#include "social/ads/LogLevel.h"
#include "social/ads/MoPubSdkState.h"

namespace corvalin {

class MoPubNativeAdPluginWrapper;

class MoPubNativeAdLoader : public IMoPubNativeAdLoader, public IMoPubNativeAdPluginListener {
public:
    static constexpr const char* TAG = "MoPubNativeAdLoader";
    static constexpr std::size_t BUFFER_CAPACITY = 5;
    static constexpr int LOADS_PER_WARM_UP = 5;
    // AcquireAd refuses from this many failed loads on.
    static constexpr std::int32_t FAILS_BEFORE_NO_ADS = 3;
    // A refill starts when this many adverts or fewer remain.
    static constexpr std::size_t REFILL_AT = 2;
    static constexpr const char* NO_ADS_TEXT = "No ads available";
    static constexpr const char* OFFLINE_TEXT = "No internet connection available";

    MoPubNativeAdLoader(const std::string& adUnitId, LogLevel logLevel);
    ~MoPubNativeAdLoader() override;
    MoPubNativeAdLoader(const MoPubNativeAdLoader&) = delete;
    MoPubNativeAdLoader& operator=(const MoPubNativeAdLoader&) = delete;

    // The process-wide count of failed loads.
    static std::int32_t FailCount() { return _failCount; }
    static void SetFailCountForTests(std::int32_t count) { _failCount = count; }

    // Five loads in sequence while `fetchingAds` is set; a failure of the chain (a Java error) is
    // logged and ends it. Nothing for a NO_ADS loader.
    void WarmUp() override;
    // Rejects at once with NO_ADS_TEXT from FAILS_BEFORE_NO_ADS failed loads on, then with
    // OFFLINE_TEXT for a NO_ADS loader. Otherwise (starting a warm-up when nothing is buffered and
    // none runs) waits, once per frame, for an advert or a third failure; takes the newest advert
    // and starts a warm-up when REFILL_AT or fewer remain and none runs.
    engine::Promise<AdPair> AcquireAd() override;
    void OnClickAd(const MoPubAdData& data) override;
    void OnImpressionAd(const MoPubAdData& data) override;
    void OnCloseAd(const MoPubAdData& data) override;

    // The plug-in's callbacks (Java threads).
    void OnNativeImpression(const std::string& adUnitId) override;
    void OnClick(const std::string& adUnitId) override;
    void OnNativeFail(const std::string& adUnitId, const std::string& errorCode) override;
    void OnNativeLoad(const std::string& adUnitId, const std::string& jsonString) override;
    void OnInitializationFinished(const std::string& adUnitId, std::int32_t logLevel) override;
    void OnConsentStatusChanged(const std::string& oldConsentStatus, const std::string& newConsentStatus,
                                const std::string& canCollectPersonalInfo) override;
    // Id 0 and 1: the stored value of that id (NativeAdSettings) letter-shifted by a random key
    // from 1 to 9, followed by the key's digit, as UTF-8; any other id: empty.
    std::vector<std::uint8_t> GetEventData(std::int32_t id) override;

    MoPubAdState adState() const { return _adState; }
    MoPubSdkState sdkState() const { return _sdkState; }
    bool fetchingAds() const { return _fetchingAds; }
    bool noAds() const { return _noAds; }
    std::size_t bufferedCount() const { return _bufferedAds ? _bufferedAds->size() : 0; }

private:
    // Waits for the plug-in's initialisation and an idle state, requests one advert, and resolves
    // once it has loaded or failed.
    engine::Promise<> LoadAd();
    // Runs `effect` on the main thread unless the loader is gone by then. Any thread.
    void OnMainThread(std::function<void(MoPubNativeAdLoader&)> effect);
    // A predicate over the loader that is false once it is gone.
    static std::function<bool()> While(std::weak_ptr<MoPubNativeAdLoader*> self,
                                       bool (*test)(const MoPubNativeAdLoader&));

    static inline std::int32_t _failCount = 0;

    std::unique_ptr<MoPubNativeAdPluginWrapper> _pluginWrapper;
    // A stack: the back is the top.
    std::optional<std::vector<AdPair>> _bufferedAds;
    MoPubAdState _adState = MoPubAdState::None;
    MoPubSdkState _sdkState = MoPubSdkState::BeforeInit;
    bool _fetchingAds = false;
    bool _noAds = false;
    // Work handed to the main thread holds this weakly.
    std::shared_ptr<MoPubNativeAdLoader*> _self;
};

}  // namespace corvalin
