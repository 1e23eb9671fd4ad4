/*
 * Keeps a small buffer of adverts filled from the plug-in and hands them out one at a time. WarmUp
 * runs several loads in a row; each waits for the plug-in to be ready, requests an advert and
 * waits until a callback has moved the state on. Callbacks arrive on Java threads and post their
 * effects to the main thread, where the states, the buffer and the fail count change. AcquireAd
 * waits on that buffer and starts a new warm-up when it runs low.
 */
#include "social/ads/MoPubNativeAdLoader.h"

#include <random>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "social/ads/EventCreatorHelper.h"
#include "social/ads/MoPubNativeAdPluginWrapper.h"
#include "social/ads/MopubConstants.h"
#include "social/ads/NativeAdSettings.h"

namespace corvalin {

using engine::Promise;

namespace {

// A key from 1 to 9, from a source of the calling thread's own.
int RandomKey() {
    // One generator per thread, since GetEventData runs on whichever Java thread asks and a shared
    // generator would need a lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, 9)(generator);
}

}  // namespace

MoPubNativeAdLoader::MoPubNativeAdLoader(const std::string& adUnitId, LogLevel logLevel)
    : _self(std::make_shared<MoPubNativeAdLoader*>(this)) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Without adverts neither the buffer nor the plug-in wrapper exists, so other methods must
    // test _noAds or the wrapper before using them.
    if (adUnitId == MopubConstants::NO_ADS) {
        _noAds = true;
        return;
    }
    // The count is not held per loader: lambdas below use it without a loader object. Creating a
    // loader with adverts starts it again from 0.
    _failCount = 0;
    _bufferedAds.emplace();
    _bufferedAds->reserve(BUFFER_CAPACITY);
    // Made last, because it receives this loader as its listener and the buffer must exist before
    // an advert is stored.
    _pluginWrapper = std::make_unique<MoPubNativeAdPluginWrapper>(adUnitId, this, logLevel);
}

// The plug-in is detached first: once no Java call can reach the loader, the token that main-thread
// work holds can go.
MoPubNativeAdLoader::~MoPubNativeAdLoader() {
    _pluginWrapper.reset();
    _self.reset();
}

// The effect holds only a weak token and is dropped when the loader has gone by the time the main
// thread runs it.
void MoPubNativeAdLoader::OnMainThread(std::function<void(MoPubNativeAdLoader&)> effect) {
    std::weak_ptr<MoPubNativeAdLoader*> self = _self;
    AsyncManager::ExecuteOnMainThread([self, effect = std::move(effect)] {
        if (std::shared_ptr<MoPubNativeAdLoader*> loader = self.lock()) effect(**loader);
    });
}

// Builds a wait condition that is false once the loader is gone, so a polled test never touches a
// destroyed object.
std::function<bool()> MoPubNativeAdLoader::While(std::weak_ptr<MoPubNativeAdLoader*> self,
                                                 bool (*test)(const MoPubNativeAdLoader&)) {
    return [self, test] {
        std::shared_ptr<MoPubNativeAdLoader*> loader = self.lock();
        return loader && test(**loader);
    };
}

// One request at a time: the first wait holds until the plug-in is initialised and no load is
// running. The state becomes AdIsLoading before the request, otherwise the second wait could pass
// at once on the AdLoaded or Fail of the previous load. A failed load also resolves, so the rest
// of a warm-up goes on.
Promise<> MoPubNativeAdLoader::LoadAd() {
    std::weak_ptr<MoPubNativeAdLoader*> self = _self;
    return AsyncManager::WaitUntil(While(self, [](const MoPubNativeAdLoader& l) {
               return l._sdkState == MoPubSdkState::AfterInit &&
                      (l._adState == MoPubAdState::None || l._adState == MoPubAdState::AdLoaded ||
                       l._adState == MoPubAdState::Fail);
           }))
        .Then([self] {
            std::shared_ptr<MoPubNativeAdLoader*> loader = self.lock();
            if (!loader) return;
            (*loader)->_adState = MoPubAdState::AdIsLoading;
            (*loader)->_pluginWrapper->RequestNativeAd();
        })
        .Then([self] {
            return AsyncManager::WaitUntil(While(self, [](const MoPubNativeAdLoader& l) {
                return l._adState == MoPubAdState::AdLoaded || l._adState == MoPubAdState::Fail;
            }));
        });
}

void MoPubNativeAdLoader::WarmUp() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_noAds) return;
    _fetchingAds = true;
    std::weak_ptr<MoPubNativeAdLoader*> self = _self;
    // Functions rather than promises, so that each load starts only after the one before it has
    // ended.
    std::vector<std::function<Promise<>()>> loads;
    for (int i = 0; i < LOADS_PER_WARM_UP; ++i) {
        loads.push_back([self] {
            std::shared_ptr<MoPubNativeAdLoader*> loader = self.lock();
            return loader ? (*loader)->LoadAd() : Promise<>::Resolved();
        });
    }
    // Finally clears the flag after success and failure alike; left set, it would keep AcquireAd
    // from ever refilling the buffer.
    IPromiseExtentions::LogCatch(Promise<>::Sequence(std::move(loads)).Finally([self] {
        if (std::shared_ptr<MoPubNativeAdLoader*> loader = self.lock()) (*loader)->_fetchingAds = false;
    }));
}

Promise<IMoPubNativeAdLoader::AdPair> MoPubNativeAdLoader::AcquireAd() {
    ENGINE_ASSERT_MAIN_THREAD();
    // Too many failures refuse even when adverts are still buffered. The _noAds test must come
    // before the buffer is touched, as the buffer does not exist then.
    if (_failCount >= FAILS_BEFORE_NO_ADS) return Promise<AdPair>::Rejected(engine::Exception(NO_ADS_TEXT));
    if (_noAds) return Promise<AdPair>::Rejected(engine::Exception(OFFLINE_TEXT));
    if (_bufferedAds->empty() && !_fetchingAds) WarmUp();
    std::weak_ptr<MoPubNativeAdLoader*> self = _self;
    // The fail limit also ends the wait; otherwise a caller would wait on an empty buffer after
    // loading had given up.
    return AsyncManager::WaitUntil(While(self, [](const MoPubNativeAdLoader& l) {
               return !l._bufferedAds->empty() || l._failCount >= FAILS_BEFORE_NO_ADS;
           }))
        .Then([self]() -> Promise<AdPair> {
            std::shared_ptr<MoPubNativeAdLoader*> alive = self.lock();
            if (!alive || _failCount >= FAILS_BEFORE_NO_ADS) {
                return Promise<AdPair>::Rejected(engine::Exception(NO_ADS_TEXT));
            }
            MoPubNativeAdLoader& loader = **alive;
            // Takes the newest advert, so older ones stay at the front of the buffer.
            AdPair pair = std::move(loader._bufferedAds->back());
            loader._bufferedAds->pop_back();
            // Refills before the buffer runs dry, unless a warm-up is already under way.
            if (loader._bufferedAds->size() <= REFILL_AT && !loader._fetchingAds) loader.WarmUp();
            return Promise<AdPair>::Resolved(std::move(pair));
        });
}

void MoPubNativeAdLoader::OnClickAd(const MoPubAdData& data) {
    if (_pluginWrapper) _pluginWrapper->OnClickAd(data.adIndex);
}

void MoPubNativeAdLoader::OnImpressionAd(const MoPubAdData& data) {
    if (_pluginWrapper) _pluginWrapper->OnImpressionAd(data.adIndex);
}

void MoPubNativeAdLoader::OnCloseAd(const MoPubAdData& data) {
    if (_pluginWrapper) _pluginWrapper->OnCloseAd(data.adIndex);
}

void MoPubNativeAdLoader::OnNativeImpression(const std::string& adUnitId) {
    OnMainThread([adUnitId](MoPubNativeAdLoader&) { AppLog::d(TAG, "Got impression on " + engine::Clip(adUnitId)); });
}

void MoPubNativeAdLoader::OnClick(const std::string& adUnitId) {
    OnMainThread([adUnitId](MoPubNativeAdLoader&) { AppLog::d(TAG, "Clicked on " + engine::Clip(adUnitId)); });
}

void MoPubNativeAdLoader::OnNativeFail(const std::string& adUnitId, const std::string& errorCode) {
    OnMainThread([adUnitId, errorCode](MoPubNativeAdLoader& loader) {
        AppLog::e(TAG, "Failed to load " + engine::Clip(adUnitId) + " witch code: " + engine::Clip(errorCode));
        loader._adState = MoPubAdState::Fail;
        // Failures add up across loads: a successful load does not lower the count.
        ++_failCount;
    });
}

void MoPubNativeAdLoader::OnNativeLoad(const std::string& adUnitId, const std::string& jsonString) {
    OnMainThread([adUnitId, jsonString](MoPubNativeAdLoader& loader) {
        std::optional<MoPubAdData> data = MoPubAdData::FromJson(jsonString);
        if (!data) {
            // Left waiting, the warm-up would never request again: an unreadable advert is a
            // failed load.
            AppLog::e(TAG, "Failed to load " + engine::Clip(adUnitId) + ": the advert is not a JSON object: " +
                               engine::Clip(jsonString));
            loader._adState = MoPubAdState::Fail;
            ++_failCount;
            return;
        }
        // Stored before the state changes, so an advert answering a request is paired with
        // AdIsLoading, not AdLoaded.
        loader._bufferedAds->emplace_back(loader._adState, std::move(*data));
        loader._adState = MoPubAdState::AdLoaded;
    });
}

// Opens the gate that LoadAd waits on; loads asked for earlier go ahead from here.
void MoPubNativeAdLoader::OnInitializationFinished(const std::string&, std::int32_t) {
    OnMainThread([](MoPubNativeAdLoader& loader) { loader._sdkState = MoPubSdkState::AfterInit; });
}

void MoPubNativeAdLoader::OnConsentStatusChanged(const std::string& oldConsentStatus,
                                                 const std::string& newConsentStatus,
                                                 const std::string& canCollectPersonalInfo) {
    OnMainThread([oldConsentStatus, newConsentStatus, canCollectPersonalInfo](MoPubNativeAdLoader&) {
        AppLog::d(TAG, "Got Consent Status Changed event.\nOld consent status: " + engine::Clip(oldConsentStatus) +
                           "\nNew consent status: " + engine::Clip(newConsentStatus) +
                           "\nCan collect personal info? " + engine::Clip(canCollectPersonalInfo));
    });
}

// Answers directly on the calling thread because the plug-in needs the bytes as the return value;
// it uses no member of the loader. Ids other than 0 and 1 give an empty answer.
std::vector<std::uint8_t> MoPubNativeAdLoader::GetEventData(std::int32_t id) {
    if (id != 0 && id != 1) return {};
    const NativeAdSettings settings = NativeAdSettings::Current();
    const int key = RandomKey();
    // The key is 1 to 9, so it is exactly the last character and the reader can split it off:
    // "Ab1" with key 3 becomes "De13".
    const std::string text =
        EventCreatorHelper::Create(id == 0 ? settings.eventData0 : settings.eventData1, key) + std::to_string(key);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace corvalin
