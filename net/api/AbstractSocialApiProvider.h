// Base of the client classes of the maker's API: request factories on the networking manager that
// set the bearer token unless the call is allowed without an account. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/util/Table.h"
#include "net/request/INetworkingManager.h"

namespace corvalin {

class RemoteVideoItemDescription;
class VideoStream;
struct PlayingInfo;

class AbstractSocialApiProvider {
public:
    virtual ~AbstractSocialApiProvider() = default;

    const std::shared_ptr<INetworkingManager>& networking() const { return _networking; }

    // The watched video into a post's table: "resourceid" = uid, the item's "title" and "icon",
    // "ownerFacebookId" and "facebookScope" from the item's payloads when present and not empty,
    // the playback snapshot, then the stream's keys when a stream is given. Nothing for a null
    // table; a key the table holds already throws engine::ArgumentException. No client calls it.
    static void AppendPayloadsWithVideoInfo(const std::string& uid, const RemoteVideoItemDescription& item,
                                            const std::optional<VideoStream>& stream, const PlayingInfo& playingInfo,
                                            Table* table);

protected:
    // `networking` may be a non-owning handle when the manager itself owns the client.
    explicit AbstractSocialApiProvider(std::shared_ptr<INetworkingManager> networking)
        : _networking(std::move(networking)) {}

    // Each returns the manager's request of that method for the relative path, with AuthType::None
    // when `allowNonAuthorized` is set and AuthType::Token otherwise; null without a manager.
    std::shared_ptr<INetworkingRequest> CreateResourceRequest(const std::string& path, bool allowNonAuthorized) const;
    std::shared_ptr<INetworkingRequest> CreatePostRequest(const std::string& path, bool allowNonAuthorized) const;
    std::shared_ptr<INetworkingRequest> CreateHeadRequest(const std::string& path, bool allowNonAuthorized) const;
    std::shared_ptr<INetworkingRequest> CreateDeleteRequest(const std::string& path, bool allowNonAuthorized) const;
    std::shared_ptr<INetworkingRequest> CreatePutRequest(const std::string& path, bool allowNonAuthorized) const;

private:
    static std::shared_ptr<INetworkingRequest> WithAuth(std::shared_ptr<INetworkingRequest> request,
                                                        bool allowNonAuthorized);

    std::shared_ptr<INetworkingManager> _networking;
};

}  // namespace corvalin
