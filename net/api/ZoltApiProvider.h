// The client of the ranked video list ("v2/zolt", read into online video items with a page count)
// and of the deck sources' resource lists (read into fourth-generation resources). The bearer
// token goes out only when there is a session token. A reply that did not reach the server
// ("Cannot connect to destination host") or a body that is not a JSON array gives the loading
// failure text; other failing replies the request layer's failure text. Reply bodies are not
// logged. Stateless between calls. Main thread only.
#pragma once

#include "engine/json/JSONNode.h"
#include "net/api/AbstractSocialApiProvider.h"
#include "net/api/IZoltAPI.h"

namespace corvalin {

class ZoltApiProvider final : public AbstractSocialApiProvider, public IZoltAPI {
public:
    static constexpr const char* TAG = "ZoltApiProvider";
    static constexpr const char* ZOLT_PATH = "v2/zolt";
    static constexpr const char* FIELDS =
        "title,_id,score,viewCount,duration,icon,metaTags,commentCount,reactionCount,myReaction";
    static constexpr const char* LOADING_FAILURE =
        "Error occured while loading.\nIt was probably caused by networking instability.\n Please check your "
        "connection";

    explicit ZoltApiProvider(std::shared_ptr<INetworkingManager> networking)
        : AbstractSocialApiProvider(std::move(networking)) {}

    void RequestZolt(int page, int perPage, const std::string& filter, SuccessCallback onSuccess,
                     const std::optional<std::vector<std::string>>& reactions, const std::string& sort,
                     FailureCallback onFailure, bool isTrending) override;
    // `sourceName` comes from server data: only a relative path is taken ("/" first or not; no
    // scheme, "..", "?", "#", "\" or empty step), each step encoded; another rejects naming it.
    engine::Promise<Resources> RequestSourceDeck(const std::string& sourceName, int page, int perPage,
                                                 const std::string& filter,
                                                 const std::optional<std::vector<std::string>>& reactions,
                                                 const std::string& sort, bool isTrending) override;

    // One second-generation resource object into a Resource (see the field rules in the .cpp).
    static std::shared_ptr<Data::V4::Generated::Resource> ParseResource(const engine::JSONNode& element);

    // Shared with ZoltAPI: one ranked-list element into an item; an "_id" without a colon throws.
    static std::shared_ptr<RemoteVideoItemDescription> ReadItem(const engine::JSONNode& element);
    // "v2" + a checked, encoded deck source path; throws engine::ArgumentException naming a refused one.
    static std::string SourceDeckPath(const std::string& sourceName);
    // The text a failing reply gives the caller: the loading failure text for a reply that never
    // reached the server, the request layer's failure text otherwise.
    static std::string FailureOf(const Responce& reply);
    // "reactions" (joined with ","), "page" (counted from 1 on the wire) and "per_page", each only
    // when it applies.
    static void AddPaging(INetworkingRequest& request, const std::optional<std::vector<std::string>>& reactions,
                          int page, int perPage);

private:
    std::shared_ptr<INetworkingRequest> ListRequest(const std::string& path) const;
};

}  // namespace corvalin
