// Turns one JSON element of an outside video service's reply into the app's own item: a YouTube
// search result, playlist item or channel playlist, a Youku video or playlist, or a Youku stream
// entry. Each starts from an empty item and fills only its own fields; the source type and id go
// in through the scheme id ("youtube:ID", "youku:ID").
//
// Failures: the element (or a member on the way to a value) is not an object, or a Youku duration
// is not a decimal number. A converter that takes an error action catches the failure and, when
// the action is given, calls it twice: with the failure's message, then with its full text. The
// YouTube converters and ToVideoItem then return null; the Youku item converters return the item
// as far as it was filled (fields in the order id, icon, title, duration, view count, panoramic
// flag, stereo mode). The playlist-item form without an error action lets the failure through.
// Texts taken from a reply are kept as they came. Any thread: the converters share nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/json/JSONNode.h"
#include "media/player/VideoStream.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

class JsonItemConverters {
public:
    using JSONNode = engine::JSONNode;
    using ErrorAction = std::function<void(const std::string&)>;
    using Item = std::shared_ptr<RemoteVideoItemDescription>;

    // A search result: id.videoId, snippet.title, thumbnail high, medium, then default.
    static Item ToYoutubeRemoteVideoItemDescription(const JSONNode& videoObject, const ErrorAction& OnError);
    // A playlist item: snippet.resourceId.videoId, snippet.title, thumbnail high, medium, default.
    static Item ToYoutubeRemoteVideoItemDescriptionFromPlaylist(const JSONNode& videoObject);
    static Item ToYoutubeRemoteVideoItemDescriptionFromPlaylist(const JSONNode& videoObject, const ErrorAction& OnError);
    // A channel's playlist: id, snippet.title, thumbnail high, then default.
    static Item ToYoutubePlaylistItemDescription(const JSONNode& videoObject, const ErrorAction& OnError);
    // A Youku video; a trending one is read from "picUrl", "totalTime" and "playAmount", any other
    // from "thumbnail", "duration" and "view_count". The duration (seconds, maybe with a fraction,
    // maybe quoted) is kept in whole seconds, as milliseconds.
    static Item ToVideoItemDescription(const JSONNode& videoObject, const ErrorAction& OnError, bool trending);
    // A Youku playlist: "id", "thumbnail", "name".
    static Item ToPlaylistItemDescription(const JSONNode& videoObject, const ErrorAction& OnError);
    // A Youku stream entry at `url`: "width", "height" and the height's quality label.
    static std::shared_ptr<VideoStream> ToVideoItem(const JSONNode& stream, const std::string& url,
                                                    const ErrorAction& OnError);

    // The Youku duration rule alone: every '"' removed, the rest read as an invariant decimal
    // (blanks around it allowed), truncated to whole seconds, times 1000. Throws
    // engine::FormatException for any other text and for a value outside the 64-bit range.
    static std::int64_t DurationMilliseconds(const std::string& text);
};

}  // namespace corvalin
