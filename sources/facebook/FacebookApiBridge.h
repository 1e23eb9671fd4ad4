// The Facebook source behind the video-source contract, through FacebookRequests: the keyword
// search (placeholder items titled "test") and a video's streams from its page or the graph API.
// The streams need a FacebookVideoRequestParams with the owner id and a token; the player asks
// with a plain VideoRequestParams, so a Facebook item it opens fails.
//
// Reports (through a RequestReporter: at most one Loading, then exactly one of Complete and
// Failed, on the main thread; the stream flow's second request reports no second Loading):
//   RequestListOfVideos(keywords)  Loading, then Complete with the items or Failed
//   RequestVideo                   Loading, then Complete with the playable streams (those not
//                                  http(s) dropped, logged) or Failed
// Refused input (empty keywords or id, parameters of another kind, an empty owner id) logs an
// error line and reports Failed without Loading. Playlists, a playlist's videos, single-stream
// addresses and the composite list's source half throw engine::NotImplementedException.
//
// A scene component living for the run on the object that also carries FacebookRequests (added
// first: Init finds it there). Main thread only.
#pragma once

#include <string>

#include "sources/common/ServerApiBridge.h"
#include "sources/facebook/FacebookRequests.h"
#include "sources/facebook/FacebookVideoRequestParams.h"

namespace corvalin {

class FacebookApiBridge : public ServerApiBridge {
public:
    static constexpr const char* TAG = "FacebookApiBridge";

    // The base's Init, then the FacebookRequests of this object.
    void Init() override;

    void RequestPlaylists(const PlaylistRequestParams& params, ItemsCallback callback) override;
    void RequestListOfVideos(const VideoByPlaylistRequestParams& params, ItemsCallback callback) override;
    void RequestListOfVideos(const VideoByKeywordsRequestParams& params, ItemsCallback callback) override;
    void RequestVideo(const VideoRequestParams& params, StreamsCallback callback) override;
    void RequestStream(const StreamRequestParams& params, StreamCallback callback) override;
    void GetVideoByProvider(const std::string& query, std::int32_t count, std::int32_t type, const std::string& tag,
                            ItemsCallback callback) override;

    // Where an owner id and a token would come from: nothing in the app knows them, so both give
    // the empty string, and nothing calls them.
    static std::string GetOwnerIdByVideoId(const std::string& videoId);
    static std::string GetFacebookToken();

private:
    engine::Ref<FacebookRequests> _facebookRequests;
};

}  // namespace corvalin
