// The Youku source's lists from the Youku open API v2, as RemoteVideoItemDescription lists of type
// "youku": videos by keyword (panoramic ones only, whatever the type), the "3D" tag list, a
// user's playlists (by the type's title prefix) and a playlist's videos.
//
// Each operation returns at once: it waits until the URL builder exists (tested at once, then once
// per frame; a failure after that is logged through LogCatch), then runs a GET routine of
// BaseRequests on the routine pump. OnBeforeRequest runs when the request is made; a reply of
// status 200 to 299 holding a JSON object is read by the operation's list reader, which calls
// OnError when it cannot read the reply fully, and then OnAfterRequest gets the items read
// (so a partial read gives OnError, then OnAfterRequest with the items before the fault). Any
// other reply, or none, gives OnError alone, with the framework's routine error text.
//
// A scene component on the Youku bridge's object, living for the run. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"
#include "media/player/VideoStream.h"
#include "sources/common/BaseRequests.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "sources/youku/YoukuRequestUrlBuilder.h"

namespace corvalin {

class YoukuRequests : public BaseRequests {
public:
    using Items = std::vector<std::shared_ptr<RemoteVideoItemDescription>>;
    using Streams = std::vector<std::shared_ptr<VideoStream>>;
    using ItemsAction = std::function<void(const Items&)>;

    static constexpr const char* TAG = "YoukuRequests";

    // BaseRequests::Init, then the URL builder with the component-wide error action.
    void Init() override;
    bool urlBuilderReady() const { return _urlBuilder != nullptr; }
    const std::shared_ptr<YoukuRequestUrlBuilder>& urlBuilder() const { return _urlBuilder; }

    void GetVideosByKeyword(const std::string& keyword, std::int32_t count, std::int32_t type, Action OnBeforeRequest,
                            ItemsAction OnAfterRequest, ErrorAction OnError);
    void GetPlaylistsForUser(const std::string& userId, std::int32_t count, std::int32_t type, Action OnBeforeRequest,
                             ItemsAction OnAfterRequest, ErrorAction OnError);
    // Logs "Getting trending videos" (debug) once the builder exists.
    void GetTrendingVideos(Action OnBeforeRequest, ItemsAction OnAfterRequest, ErrorAction OnError);
    void GetVideosByPlaylistId(const std::string& playlistId, std::int32_t count, Action OnBeforeRequest,
                               ItemsAction OnAfterRequest, ErrorAction OnError);

    // List readers: append the converted elements of one array of the reply, in order, to the
    // list. A missing array adds nothing. A reply that is not an object, an array of another kind
    // or an element that is not an object stops the reader and calls OnError (when given) with the
    // failure's message, "\r\n" and its full text; what was appended stays. A null list calls
    // OnError with "<reader>: resulting list is null!".
    // "videos"; kept when "is_panorama" is present, not null and a non-zero number.
    static void PopulateVideoListByKeyword(const engine::JSONNode& data, Items* resultingList, const ErrorAction& OnError);
    // "playlists"; kept when the title starts with the type's prefix, letter case ignored (1 "3D",
    // 2 "360", 3 "180", 4 "270"); other types keep none.
    static void PopulatePlaylists(const engine::JSONNode& data, std::int32_t type, Items* resultingList,
                                  const ErrorAction& OnError);
    // "videos", all kept.
    static void PopulateVideoListSimple(const engine::JSONNode& data, Items* resultingList, const ErrorAction& OnError);
    static void PopulateVideoList(const engine::JSONNode& data, Items* resultingList, const ErrorAction& OnError);
    // "data", all kept, read as trending entries ("picUrl", "totalTime", "playAmount").
    static void PopulateTrendingList(const engine::JSONNode& data, Items* resultingList, const ErrorAction& OnError);
    // The m3u8 streams of a video's information: "stream", else "data"."stream"; entries without an
    // "m3u8_url" skipped, the first stream of each quality kept, sorted by width, then height.
    // Failures are logged (TAG) and reported like the list readers'.
    static void PopulateStreamList(const engine::JSONNode& videoInfo, const std::string& videoId,
                                   Streams* resultingList, const ErrorAction& OnError);

private:
    using Reader = std::function<void(const engine::JSONNode&, Items*, const ErrorAction&)>;
    // Waits for the builder, then sends the address `build` gives and reads the reply with `reader`.
    void ListRequest(std::function<std::string(const YoukuRequestUrlBuilder&)> build, Reader reader,
                     const char* debugLine, Action OnBeforeRequest, ItemsAction OnAfterRequest, ErrorAction OnError);

    std::shared_ptr<YoukuRequestUrlBuilder> _urlBuilder;
};

}  // namespace corvalin
