// Base of the online source bridges: what every source shares on the maker's API, the catalogue
// page ("resources", or "trending" with a profile) and the composite keyword list that merges the
// maker's results ("v2/resources") with the source's own search (GetVideoByProvider).
//
// A scene component that lives for the run. Init runs once when it is created (inside
// AddComponent when the object is active); the networking manager is injected at the first enable.
// The catalogue page fails without it; the composite list waits for it, testing once per frame.
// Every report reaches the callback (when there is one) on the main thread. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/async/Promise.h"
#include "engine/json/JSONNode.h"
#include "net/request/INetworkingManager.h"
#include "sources/common/IRemoteVideoSourceApiBridge.h"

namespace corvalin {

class ServerApiBridge : public InjectedBehaviour, public IRemoteVideoSourceApiBridge {
public:
    using Items = std::vector<std::shared_ptr<RemoteVideoItemDescription>>;
    using ItemsPromise = engine::Promise<std::shared_ptr<const Items>>;

    static constexpr const char* TAG = "ServerApiBridge";
    static constexpr const char* NO_NETWORKING = "Couldn't find shared networking!";

    // Set-up hook, empty here: sources find their request components.
    virtual void Init() {}

    void RequestResourcesVideolist(const ResourcesVideolistRequestParams& params, ItemsCallback callback) override;
    void RequestCompositedVideolist(const CompositedVideolistRequestParams& params, ItemsCallback callback) override;

    // The source's own keyword search that the composite list uses; reports like every operation.
    virtual void GetVideoByProvider(const std::string& query, std::int32_t count, std::int32_t type,
                                    const std::string& tag, ItemsCallback callback) = 0;

    // The maker's resource list body to items: a missing or null body gives an empty list; an
    // element that cannot be read (no "_id" text with a colon, a malformed "lastComment") is logged
    // and makes the whole list absent. Anything but an array is absent too.
    static std::optional<Items> ParseResources(const engine::JSONNode& body);
    // The server list first (its first `max` items with their repeats dropped), each source item
    // whose id is already listed giving that item its title and icon in place, the other source
    // items appended, at most `max` in all. Both null: null. One null: the other, cut to `max`.
    static std::shared_ptr<const Items> Merge(const std::shared_ptr<const Items>& server,
                                              const std::shared_ptr<const Items>& source, std::int32_t max);

    // The provider payloads of a source's keyword search: each item gets a new table {"item": its
    // icon, "title": its title, "metaTags": "[" + tag + "]"}, replacing any it had.
    static void GiveProviderPayloads(const Items& items, const std::string& tag);
    // The streams a player may open: those whose address is http(s) (scheme in any case), in order;
    // each other one is logged under `tag` and dropped.
    static RequestResult<VideoStream>::List PlayableStreams(const std::vector<VideoStream>& streams, const char* tag);

    // "Error occured. The code is {0}. \n Error message says: {1}", the error text clipped.
    static std::string ReplyErrorText(std::int64_t code, const std::string& error);

protected:
    void Awake() override { Init(); }

    Inject<INetworkingManager> _sharedNetworking{this};

private:
    ItemsPromise RequestServerHalf(const CompositedVideolistRequestParams& params);
    ItemsPromise RequestSourceHalf(const CompositedVideolistRequestParams& params);
};

}  // namespace corvalin
