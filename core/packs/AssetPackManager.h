// Downloads asset packs from the static content host and keeps the crates of the last complete
// load. Only packs on the app's pack list (AssetPackList) are loaded, each checked against the
// SHA-256 the list gives for it before any of its assets is made; a pack that fails a check is
// refused like a failed download. Loads are never retried and packs are never unloaded.
//
// Main thread only: the routine runs on the main-thread pump (AsyncManager) and the promises settle
// on the main thread. The static state is cleared when the engine is reset.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/packs/AssetPackCrate.h"
#include "engine/async/Promise.h"
#include "engine/async/Routine.h"
#include "engine/kernel/Component.h"

namespace corvalin {

class AssetPackManager : public engine::Component {
public:
    using CrateMap = std::map<std::string, std::shared_ptr<AssetPackCrate>>;
    using CrateCallback = std::function<void(std::shared_ptr<AssetPackCrate>)>;
    using FailureCallback = std::function<void(const std::string&)>;

    static constexpr const char* SYSTEM_FAILURE = "There is a problem occured on a system level. Sad but true";
    static constexpr const char* DOWNLOAD_FAILURE =
        "There is a problem occured while downloading of asset bundle. Response code is {0}";

    // The crates of the last successful LoadAllCrates by pack name; null before the first one.
    static const CrateMap* Crates();

    // One pack, downloaded from ServiceAddresses::StaticContentBase + "apps/asset-bundles/" + name
    // on a routine of the pump. Rejects with an engine::Exception whose message is the failure
    // text; a name that is not on the pack list (or not a plain path segment) is refused with the
    // system-level text before anything is downloaded.
    static engine::Promise<std::shared_ptr<AssetPackCrate>> LoadCrate(const std::string& bundleName);
    // Every pack at once. When all have loaded, Crates becomes a new map of exactly these crates;
    // when any fails, the promise rejects with that failure and Crates stays as it was.
    static engine::Promise<> LoadAllCrates(const std::vector<std::string>& bundleNames);

    // The download: `callback` with the crate, or `onFailure` with the failure text (either may be
    // empty). `expectedSha256` is the whole pack's digest.
    static engine::Routine LoadCrateRoutine(std::string bundleName, std::string expectedSha256, CrateCallback callback,
                                            FailureCallback onFailure);
};

}  // namespace corvalin
