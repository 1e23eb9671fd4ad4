/*
 * Turns listed pack names into crates. LoadCrate checks a name and starts LoadCrateRoutine, which
 * downloads and unpacks the pack and reports through one of two callbacks that settle the promise.
 * LoadAllCrates starts one such load per name and fills a new map aside once all have resolved.
 * The finished map is swapped in whole, so Crates does not show a partly filled one.
 */
#include "core/packs/AssetPackManager.h"

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/config/ServiceAddresses.h"
#include "core/packs/AssetPackList.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Runtime.h"
#include "engine/net/WebRequest.h"
#include "engine/pack/DownloadHandlerAssetPack.h"
#include "engine/text/Format.h"

namespace corvalin {
namespace {

constexpr const char* TAG = "AssetPackManager";

// The initialiser runs once, on first use, so the reset hook is registered a single time.
std::shared_ptr<const AssetPackManager::CrateMap>& CratesState() {
    static std::shared_ptr<const AssetPackManager::CrateMap> crates = [] {
        engine::Runtime::resetting().Add([] { CratesState().reset(); });
        return std::shared_ptr<const AssetPackManager::CrateMap>();
    }();
    return crates;
}

void Fail(const AssetPackManager::FailureCallback& onFailure, const std::string& text) {
    if (onFailure) onFailure(text);
}

}  // namespace

// The pointer is borrowed: the next successful LoadAllCrates or an engine reset lets go of the
// map, so it must not be held across either.
const AssetPackManager::CrateMap* AssetPackManager::Crates() {
    return CratesState().get();
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's temporaries would dangle after the first co_await.
engine::Routine AssetPackManager::LoadCrateRoutine(std::string bundleName, std::string expectedSha256,
                                                   CrateCallback callback, FailureCallback onFailure) {
    auto request = engine::DownloadHandlerAssetPack::GetAssetPack(
        ServiceAddresses::StaticContentBase + "apps/asset-bundles/" + bundleName, std::move(expectedSha256));
    co_await request->SendWebRequest();
    if (request->isNetworkError()) {
        AppLog::e(TAG, "asset pack " + bundleName + ": " + engine::Clip(request->error()));
        Fail(onFailure, SYSTEM_FAILURE);
        co_return;
    }
    // This branch puts the status into the failure text: a 404 ends in "Response code is 404". The
    // other failure branches here give the general text and leave the detail to the log.
    if (request->isHttpError()) {
        Fail(onFailure, engine::text::Format(DOWNLOAD_FAILURE, request->responseCode()));
        co_return;
    }
    // The pack is taken out before the request is disposed; from here on the routine needs only
    // the pack.
    std::shared_ptr<engine::AssetPack> pack = engine::DownloadHandlerAssetPack::GetContent(*request);
    request->Dispose();
    auto loading = pack->LoadAllAssetsAsync();
    co_await loading;
    if (!loading->error().empty()) {
        AppLog::e(TAG, engine::Clip(loading->error()));
        Fail(onFailure, SYSTEM_FAILURE);
        co_return;
    }
    if (callback) callback(std::make_shared<AssetPackCrate>(bundleName, loading->allAssets()));
}

engine::Promise<std::shared_ptr<AssetPackCrate>> AssetPackManager::LoadCrate(const std::string& bundleName) {
    engine::Promise<std::shared_ptr<AssetPackCrate>> promise;
    const AssetPackList::Entry* listed = AssetPackList::Find(bundleName);
    const char* refusal = !listed ? "is not on the app's pack list"
                          : !engine::AssetPackFormat::IsPlainSegment(bundleName) ? "is not a plain name"
                                                                                 : nullptr;
    // A missing list entry always sets a refusal, so listed is not null when its digest is read
    // below.
    if (refusal) {
        AppLog::e(TAG, "asset pack \"" + engine::Clip(bundleName, 256) + "\" " + refusal);
        promise.Reject(engine::Exception(SYSTEM_FAILURE));
        return promise;
    }
    AsyncManager::EvaluateRoutine(LoadCrateRoutine(
        bundleName, listed->sha256, [promise](std::shared_ptr<AssetPackCrate> crate) { promise.Resolve(std::move(crate)); },
        [promise](const std::string& text) { promise.Reject(engine::Exception(text)); }));
    return promise;
}

engine::Promise<> AssetPackManager::LoadAllCrates(const std::vector<std::string>& bundleNames) {
    std::vector<engine::Promise<std::shared_ptr<AssetPackCrate>>> loads;
    for (const std::string& name : bundleNames) loads.push_back(LoadCrate(name));
    return engine::Promise<std::shared_ptr<AssetPackCrate>>::All(std::move(loads))
        .Then([](const std::vector<std::shared_ptr<AssetPackCrate>>& crates) {
            auto map = std::make_shared<CrateMap>();
            // A name given twice is downloaded twice but leaves one entry, the later crate in this
            // vector.
            for (const auto& crate : crates) (*map)[crate->BundleName] = crate;
            CratesState() = std::move(map);
        });
}

}  // namespace corvalin
