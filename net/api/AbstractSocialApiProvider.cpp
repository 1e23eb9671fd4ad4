/*
 * Prepares requests and request bodies for social API calls. Each Create method asks the
 * networking object for a request of its HTTP verb and passes it through WithAuth, which sets the
 * authorization type; without a networking object the result is null. AppendPayloadsWithVideoInfo
 * separately fills a body table with a video's identifiers, stream and playing data.
 */
#include "net/api/AbstractSocialApiProvider.h"

#include "media/player/VideoStream.h"
#include "net/records/RecordReader.h"
#include "net/social/PlayingInfo.h"
#include "net/social/VideoPayloads.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::WithAuth(std::shared_ptr<INetworkingRequest> request,
                                                                        bool allowNonAuthorized) {
    // Null passes through, so callers of the Create methods must check the result before using it.
    if (!request) return nullptr;
    // The flag is not a fallback: when it is true, Token is not requested even if a user is signed
    // in.
    return request->SetAuthType(allowNonAuthorized ? AuthType::None : AuthType::Token);
}

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::CreateResourceRequest(const std::string& path,
                                                                                     bool allowNonAuthorized) const {
    // The path is handed over as given; only the verb differs between this method and the four
    // below.
    return _networking ? WithAuth(_networking->Get(path), allowNonAuthorized) : nullptr;
}

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::CreatePostRequest(const std::string& path,
                                                                                 bool allowNonAuthorized) const {
    return _networking ? WithAuth(_networking->Post(path), allowNonAuthorized) : nullptr;
}

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::CreateHeadRequest(const std::string& path,
                                                                                 bool allowNonAuthorized) const {
    return _networking ? WithAuth(_networking->Head(path), allowNonAuthorized) : nullptr;
}

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::CreateDeleteRequest(const std::string& path,
                                                                                   bool allowNonAuthorized) const {
    return _networking ? WithAuth(_networking->Delete(path), allowNonAuthorized) : nullptr;
}

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::CreatePutRequest(const std::string& path,
                                                                                bool allowNonAuthorized) const {
    return _networking ? WithAuth(_networking->Put(path), allowNonAuthorized) : nullptr;
}

void AbstractSocialApiProvider::AppendPayloadsWithVideoInfo(const std::string& uid,
                                                            const RemoteVideoItemDescription& item,
                                                            const std::optional<VideoStream>& stream,
                                                            const PlayingInfo& playingInfo, Table* table) {
    // The table is filled in place, and a null one means there is no body to fill.
    if (!table) return;
    VideoPayloads::Add(*table, "resourceid", uid);
    // Both keys are optional: a value that is absent or empty in the item's own payloads is left
    // out instead of being added as empty text.
    for (const char* key : {"ownerFacebookId", "facebookScope"}) {
        std::optional<std::string> value = RecordReader::TableText(item.payloads.get(), key);
        if (value && !value->empty()) VideoPayloads::Add(*table, key, *value);
    }
    // Turns the optional into a pointer, null when no stream was given. It points into the
    // caller's argument, so it must not be kept beyond that argument's lifetime.
    VideoPayloads::Write(*table, item, stream ? &*stream : nullptr, playingInfo);
}

}  // namespace corvalin
