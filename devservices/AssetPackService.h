// The static content host's asset packs under /static/apps/asset-bundles/NAME: each pack file is
// built, when first asked for, from its source folder static/apps/asset-bundles/NAME/ of the data
// folder (see the README there) and then served as built for the server's life. A name without a
// source folder is 404. Handlers run on the server's worker threads; the cache is under a lock.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "devservices/Fixtures.h"
#include "devservices/Service.h"

namespace devservices {

class AssetPackService : public Service {
public:
    std::string prefix() const override { return "/static/apps/asset-bundles/"; }
    void Register(RouteTable& routes) override;

    // The pack file built from the source folder of `name`; nothing when there is none. Throws
    // std::runtime_error for a source folder that cannot be built (a bad picture, a missing font).
    // Any thread; the same sources give the same bytes.
    static std::optional<std::string> BuildPack(const Fixtures& fixtures, const std::string& name);

private:
    std::mutex _lock;
    std::map<std::string, std::optional<std::string>> _built;
};

}  // namespace devservices
