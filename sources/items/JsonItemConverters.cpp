/*
 * Turns YouTube and Youku JSON objects into video, playlist and stream descriptions. RequireObject
 * and Member check the shape on the way down and throw on a wrong kind, and the public converters
 * differ in what they do with that. Those built on Guarded report the error and return null, the
 * two Youku item converters report it and return the item as far as it was filled, and the
 * playlist overload without an error action lets the exception through to its caller.
 */
#include "sources/items/JsonItemConverters.h"

#include <charconv>
#include <cmath>
#include <exception>

#include "core/util/JSONNodeExtensions.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {
namespace {

using engine::JSONNode;
using Item = JsonItemConverters::Item;

// The element itself must be an object; a member on the way to a value may be missing or null
// (it then reads as empty) but not another kind.
void RequireObject(const JSONNode& node, const char* what) {
    if (!node.IsObject()) throw engine::FormatException(std::string(what) + " is not an object.");
}

// Hands a missing or null member back as it is, so lookups can be chained without a check at each
// level. A number, string or array throws: {"snippet": 5} fails here, {"snippet": null} does not.
JSONNode Member(const JSONNode& node, const char* key) {
    JSONNode member = node[key];
    if (!member.IsMissing() && !member.IsNull() && !member.IsObject()) {
        throw engine::FormatException(std::string("\"") + key + "\" is not an object.");
    }
    return member;
}

// The "url" of the first thumbnail entry of `order` that is present and not null; empty when none.
std::string ThumbnailUrl(const JSONNode& snippet, std::initializer_list<const char*> order) {
    JSONNode thumbnails = Member(snippet, "thumbnails");
    for (const char* size : order) {
        JSONNode entry = Member(thumbnails, size);
        // Member has already thrown for any other kind, so an entry that is no object is missing
        // or null and the next size is tried. With "high" null and "medium" present, the url of
        // "medium" is returned.
        if (entry.IsObject()) return JSONNodeExtensions::GetString(entry, "url");
    }
    return {};
}

Item YoutubeItem(const std::string& id, const JSONNode& snippet, std::initializer_list<const char*> thumbnails) {
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->SetSchemeId("youtube:" + id);
    item->icon = ThumbnailUrl(snippet, thumbnails);
    item->title = JSONNodeExtensions::GetString(snippet, "title");
    return item;
}

// Must be called from inside a catch block, as it reads the exception being handled. The handler
// runs twice for one failure, first with the short message and then with the full text; without a
// handler the failure passes silently.
void Report(const JsonItemConverters::ErrorAction& OnError) {
    if (!OnError) return;
    std::exception_ptr error = std::current_exception();
    OnError(engine::Message(error));
    OnError(engine::FullText(error));
}

// Runs `read`; a failure goes to OnError and gives null.
template <typename T, typename Read>
std::shared_ptr<T> Guarded(const JsonItemConverters::ErrorAction& OnError, Read read) {
    try {
        return read();
    } catch (const std::exception&) {
        // Called while the exception is still being handled, which Report relies on. Exceptions
        // not derived from std::exception are not caught and reach the caller.
        Report(OnError);
        return nullptr;
    }
}

}  // namespace

Item JsonItemConverters::ToYoutubeRemoteVideoItemDescription(const JSONNode& videoObject, const ErrorAction& OnError) {
    return Guarded<RemoteVideoItemDescription>(OnError, [&] {
        RequireObject(videoObject, "A search result");
        JSONNode snippet = Member(videoObject, "snippet");
        // A search result nests its video id under "id", whereas a playlist item keeps it in the
        // snippet's "resourceId" and a playlist has a plain string "id".
        return YoutubeItem(JSONNodeExtensions::GetString(Member(videoObject, "id"), "videoId"), snippet,
                           {"high", "medium", "default"});
    });
}

Item JsonItemConverters::ToYoutubeRemoteVideoItemDescriptionFromPlaylist(const JSONNode& videoObject) {
    RequireObject(videoObject, "A playlist item");
    JSONNode snippet = Member(videoObject, "snippet");
    return YoutubeItem(JSONNodeExtensions::GetString(Member(snippet, "resourceId"), "videoId"), snippet,
                       {"high", "medium", "default"});
}

Item JsonItemConverters::ToYoutubeRemoteVideoItemDescriptionFromPlaylist(const JSONNode& videoObject,
                                                                         const ErrorAction& OnError) {
    return Guarded<RemoteVideoItemDescription>(
        OnError, [&] { return ToYoutubeRemoteVideoItemDescriptionFromPlaylist(videoObject); });
}

Item JsonItemConverters::ToYoutubePlaylistItemDescription(const JSONNode& videoObject, const ErrorAction& OnError) {
    return Guarded<RemoteVideoItemDescription>(OnError, [&] {
        RequireObject(videoObject, "A playlist");
        return YoutubeItem(JSONNodeExtensions::GetString(videoObject, "id"), Member(videoObject, "snippet"),
                           {"high", "default"});
    });
}

Item JsonItemConverters::ToVideoItemDescription(const JSONNode& videoObject, const ErrorAction& OnError,
                                                bool trending) {
    // Created outside the try so that it survives a failure. Fields are filled in order: a bad
    // duration still leaves the id, icon and title set, while the view count and the fields after
    // it keep their defaults. The result is never null.
    auto item = std::make_shared<RemoteVideoItemDescription>();
    try {
        RequireObject(videoObject, "A video");
        item->SetSchemeId("youku:" + JSONNodeExtensions::GetString(videoObject, "id"));
        // The trending list names its fields differently: picUrl, totalTime and playAmount stand
        // in for thumbnail, duration and view_count.
        item->icon = JSONNodeExtensions::GetString(videoObject, trending ? "picUrl" : "thumbnail");
        item->title = JSONNodeExtensions::GetString(videoObject, "title");
        item->duration = DurationMilliseconds(JSONNodeExtensions::GetString(videoObject, trending ? "totalTime" : "duration"));
        item->viewCount = JSONNodeExtensions::GetLong(videoObject, trending ? "playAmount" : "view_count");
        // A missing field reads as 0, and only the value 1 marks the video as panoramic.
        item->isPanoramic = JSONNodeExtensions::OptInt(videoObject, "is_panorama", 0) == 1;
        item->stereoMode = StereoVideoType::Mono;
    } catch (const std::exception&) {
        Report(OnError);
    }
    return item;
}

Item JsonItemConverters::ToPlaylistItemDescription(const JSONNode& videoObject, const ErrorAction& OnError) {
    // As in ToVideoItemDescription, a failure returns the partly filled item and not null.
    auto item = std::make_shared<RemoteVideoItemDescription>();
    try {
        RequireObject(videoObject, "A playlist");
        item->SetSchemeId("youku:" + JSONNodeExtensions::GetString(videoObject, "id"));
        item->icon = JSONNodeExtensions::GetString(videoObject, "thumbnail");
        item->title = JSONNodeExtensions::GetString(videoObject, "name");
    } catch (const std::exception&) {
        Report(OnError);
    }
    return item;
}

std::shared_ptr<VideoStream> JsonItemConverters::ToVideoItem(const JSONNode& stream, const std::string& url,
                                                             const ErrorAction& OnError) {
    return Guarded<VideoStream>(OnError, [&] {
        RequireObject(stream, "A stream");
        // Kept in a variable because it serves twice, as the stream's height and as the source of
        // its quality label.
        std::int32_t height = JSONNodeExtensions::GetInt(stream, "height");
        return std::make_shared<VideoStream>(url, JSONNodeExtensions::GetInt(stream, "width"), height,
                                             JSONNodeExtensions::GetQualityStr(height), "");
    });
}

// Reads seconds as text and gives whole milliseconds. Quotes and outer white space are dropped and
// the fraction is cut before scaling, so "12.7" becomes 12000 and "-1.5" becomes -1000.
std::int64_t JsonItemConverters::DurationMilliseconds(const std::string& text) {
    std::string bare;
    for (char c : text) {
        if (c != '"') bare.push_back(c);
    }
    std::size_t begin = bare.find_first_not_of(" \t\r\n");
    std::size_t end = bare.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) throw engine::FormatException("The duration is empty.");
    const char* first = bare.data() + begin;
    const char* last = bare.data() + end + 1;
    // std::from_chars takes no leading plus, so one is skipped. In "+-5" it is kept, which makes
    // the parse fail; otherwise that text would be read as -5.
    if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
    double seconds = 0;
    auto [stop, error] = std::from_chars(first, last, seconds, std::chars_format::general);
    // The whole text must be used up, so "12s" is refused. The finite test and the check of the
    // first character keep out "inf" and "nan", which std::from_chars would accept.
    if (error != std::errc() || stop != last || !std::isfinite(seconds) || first == last ||
        !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' || *first == '.')) {
        throw engine::FormatException("The duration \"" + engine::Clip(text, 64) + "\" is not a number.");
    }
    double whole = std::trunc(seconds);
    // Leaves room for the factor of 1000: 9.2e15 seconds would give 9.2e18, just under the 64-bit
    // limit of about 9.22e18.
    if (std::fabs(whole) >= 9.2e15) throw engine::FormatException("The duration is out of range.");
    return static_cast<std::int64_t>(whole) * 1000;
}

}  // namespace corvalin
