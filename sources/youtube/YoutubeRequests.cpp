/*
 * Fetches YouTube playlists and videos as lists of items, through callbacks, through blocking
 * calls or through a routine that waits frame by frame. Data API replies are JSON and go through
 * the Populate functions; web result pages are HTML and go through ParseVideos, which looks for
 * video links first and for the page's embedded data when there are none. The callback calls wait
 * for the address builder that Init makes, while the blocking ones use it at once and so need Init
 * to have run. Every address passes through Tracked before it is sent, and a paged request hands
 * over one joined list at its end.
 */
#include "sources/youtube/YoutubeRequests.h"

#include <cctype>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/util/RegexPattern.h"
#include "core/util/StringExtensions.h"
#include "net/request/PercentEncoding.h"
#include "engine/kernel/Exceptions.h"
#include "sources/common/AppVideoConstants.h"
#include "sources/common/VideoSourceSettings.h"
#include "sources/items/JsonItemConverters.h"

namespace corvalin {
namespace {

using engine::JSONNode;
using Items = YoutubeRequests::Items;

// Compiled once, shared read-only by every task.
const RegexPattern& SearchRegex() {
    static const RegexPattern pattern(YoutubeRequests::SEARCH_PATTERN);
    return pattern;
}

std::shared_ptr<RemoteVideoItemDescription> ResultItem(std::string_view id, std::string_view title) {
    auto item = std::make_shared<RemoteVideoItemDescription>();
    // An id that holds a colon takes the scheme path instead, because splitting it may give
    // something other than this plain pair of type and id.
    if (id.find(':') == std::string_view::npos) {
        // What the scheme id "youtube:" + id sets, without building and splitting it (a page holds thousands).
        item->type = "youtube";
        item->id = id;
    } else {
        item->SetSchemeId("youtube:" + std::string(id));
    }
    item->icon = YoutubeRequests::PreviewAddress(std::string(id));
    item->title = title;
    return item;
}

// The videos of the page's embedded data; false when the block is missing or unreadable.
bool ParseEmbedded(const std::string& html, Items* result) {
    std::string block = StringExtensions::GetTextBetweenKeywords(html, 0, YoutubeRequests::EMBEDDED_DATA_BEGIN,
                                                               YoutubeRequests::EMBEDDED_DATA_END);
    // The block is a script statement: the object is followed by ";" and the line break.
    while (!block.empty() && (std::isspace(static_cast<unsigned char>(block.back())) || block.back() == ';')) {
        block.pop_back();
    }
    // Reached when the markers were not found, or when nothing but blanks and semicolons lay
    // between them.
    if (block.empty()) return false;
    try {
        JSONNode data = JSONNode::Parse(block);
        // A page laid out differently ends either at the array test below or in the catch, and
        // both return false.
        JSONNode contents = data["contents"]["twoColumnSearchResultsRenderer"]["primaryContents"]
                                ["sectionListRenderer"]["contents"][0]["itemSectionRenderer"]["contents"];
        if (!contents.IsArray()) return false;
        for (const JSONNode& element : contents.Children()) {
            JSONNode renderer = element["videoRenderer"];
            JSONNode id = renderer["videoId"];
            // Shelves and other entries carry no video: an item without an id could not play.
            if (!id.IsString() || id.Value().empty()) continue;
            // A title in another form leaves the item's title empty; the video is kept, since its
            // id is enough to play it.
            JSONNode title = renderer["title"]["simpleText"];
            result->push_back(ResultItem(id.Value(), title.IsString() ? title.Value() : std::string()));
        }
        // True says that the block could be read, even if no entry held a video. The paging loops
        // therefore also compare the list size before and after.
        return true;
    } catch (const std::exception& error) {
        AppLog::e(YoutubeRequests::TAG, engine::Clip(error.what()));
        // Items added before the exception stay in `result`, so false does not mean that the list
        // is unchanged.
        return false;
    }
}

// Runs one list builder: the reply's "items" element by element through `convert`, which may
// throw to stop the builder.
template <typename Convert>
void Populate(const char* name, const JSONNode& data, Items* resultingList, const BaseRequests::ErrorAction& OnError,
              Convert convert) {
    // The functions built on this one do not throw for a bad reply: every failure goes to OnError
    // as text that starts with `name`.
    if (!resultingList) {
        if (OnError) OnError(std::string(name) + ": resulting list is null!");
        return;
    }
    try {
        if (!data.IsObject()) throw engine::FormatException("The reply is not an object.");
        JSONNode items = data["items"];
        // A reply without "items" counts as an empty result and not as an error.
        if (items.IsMissing()) return;
        if (!items.IsArray()) throw engine::FormatException("\"items\" is not an array.");
        for (const JSONNode& element : items.Children()) {
            // A null from `convert` skips that element only, while an exception ends the whole
            // run. Elements already added stay in the list in both cases.
            if (auto item = convert(element)) resultingList->push_back(std::move(item));
        }
    } catch (const std::exception&) {
        std::exception_ptr error = std::current_exception();
        if (OnError) OnError(std::string(name) + ": " + engine::Message(error) + "\r\n" + engine::FullText(error));
    }
}

void Append(Items& list, const Items& more) { list.insert(list.end(), more.begin(), more.end()); }

}  // namespace

void YoutubeRequests::Init() {
    // The base goes first, because the next line hands the error callback to the builder as it
    // stands at that moment; a later change would not reach the builder. Once the builder exists,
    // the calls held in WhenBuilderReady go on.
    BaseRequests::Init();
    _urlBuilder = YoutubeRequestUrlBuilder::WithOnErrorCallback(_onErrorCallback);
}

BaseRequests::Headers YoutubeRequests::RefererHeaders(bool noCache) const {
    Headers headers{{"Referer", VideoSourceSettings::Referer}};
    // Only the requests for a playlist's videos ask for this; searches and a channel's playlists
    // go without it.
    if (noCache) headers.emplace_back("Cache-Control", CACHE_CONTROL);
    return headers;
}

// Reports the address without its key and gives back the full one for sending. The result is the
// reference passed in, which often names a temporary, so a caller must copy it in the same
// statement, as the callers here do by storing it in a string.
const std::string& YoutubeRequests::Tracked(const std::string& address) const {
    if (_tracking) _tracking->TrackYoutube(YoutubeRequestUrlBuilder::WithoutKey(address));
    return address;
}

std::optional<std::string> YoutubeRequests::NextPageToken(const JSONNode& reply) {
    JSONNode token = reply["nextPageToken"];
    // An empty token counts as none; sent back, it could not lead to a further page.
    if (!token.IsString() || token.Value().empty()) return std::nullopt;
    return token.Value();
}

// Defers `body` until the builder exists, so a request made before Init is held and not lost. The
// bodies passed in capture a plain `this`, which is valid because they run only after the Ref has
// been tested.
void YoutubeRequests::WhenBuilderReady(std::function<void()> body, bool logFailures) {
    engine::Ref<YoutubeRequests> self(this);
    // A destroyed object also ends the wait; otherwise the condition would be polled for ever.
    auto ran = AsyncManager::WaitUntil([self] { return !self || self->urlBuilderReady(); })
                   .Then([self, body = std::move(body)] {
                       if (self) body();
                   });
    // Without this, an exception thrown by `body` is not logged here; GetVideosForPlaylist chooses
    // that.
    if (logFailures) IPromiseExtentions::LogCatch(ran);
}

// ---- callback style ----

void YoutubeRequests::GetPlaylistsForChannel(const std::string& channelId, std::int32_t count, Action OnBeforeRequest,
                                             ItemsAction OnAfterRequest, ErrorAction OnError) {
    WhenBuilderReady(
        [this, channelId, count, OnBeforeRequest, OnAfterRequest, OnError] {
            const std::string address = Tracked(_urlBuilder->BuildGetPlaylistsForChannelRequest(channelId, count));
            GetRequest(
                address, OnBeforeRequest,
                [OnAfterRequest, OnError](const JSONNode& reply) {
                    Items list;
                    // A reply that cannot be read in full calls OnError here and OnAfterRequest
                    // just below, with the items converted so far. Callers must expect both for
                    // one request.
                    PopulatePlaylistsByChannel(reply, &list, OnError);
                    if (OnAfterRequest) OnAfterRequest(list);
                },
                OnError, RefererHeaders(false));
        },
        true);
}

void YoutubeRequests::GetVideosByKeyword(const std::string& keywords, std::int32_t maxCount, std::int32_t type,
                                         Action OnBeforeRequest, ItemsAction OnAfterRequest, ErrorAction OnError,
                                         std::optional<std::string> nextPageToken, std::optional<std::int32_t> page) {
    (void)page;
    WhenBuilderReady(
        [this, keywords, maxCount, type, OnBeforeRequest, OnAfterRequest, OnError, nextPageToken] {
            // Panoramic and stereo videos are searched on the web result pages, which are read by
            // a routine across frames. `nextPageToken` matters only to the 2D search below.
            if (type != AppVideoConstants::TYPE_VIDEO_2D) {
                AsyncManager::EvaluateRoutine(
                    GetStereoNon2DVideosByKeyword(keywords, maxCount, type, OnBeforeRequest, OnAfterRequest, OnError));
                return;
            }
            KeywordLevel(keywords, maxCount, OnBeforeRequest, OnAfterRequest, OnError, nextPageToken);
        },
        true);
}

// Handles one reply and calls itself for the next when that reply carries a new token. An error in
// a later level goes to OnError, and the items of the earlier levels are then not handed over.
void YoutubeRequests::KeywordLevel(const std::string& keywords, std::int32_t maxCount, Action OnBeforeRequest,
                                   ItemsAction OnAfterRequest, ErrorAction OnError,
                                   std::optional<std::string> nextPageToken) {
    const std::string address =
        Tracked(_urlBuilder->BuildGetGetVideosByKeywordRequest(keywords, maxCount, 0, nextPageToken));
    GetRequest(
        address, OnBeforeRequest,
        [this, keywords, maxCount, OnAfterRequest, OnError, nextPageToken](const JSONNode& reply) {
            auto list = std::make_shared<Items>();
            PopulateVideosByKeyword(reply, list.get(), OnError);
            std::optional<std::string> token = NextPageToken(reply);
            // A token that repeats the one just sent would ask for the same page for ever.
            if (!token || token == nextPageToken) {
                if (OnAfterRequest) OnAfterRequest(*list);
                return;
            }
            // OnBeforeRequest is passed as null from the second page on, so the caller is told
            // once for the whole chain.
            KeywordLevel(
                keywords, maxCount, nullptr,
                [list, OnAfterRequest](const Items& next) {
                    Append(*list, next);
                    if (OnAfterRequest) OnAfterRequest(*list);
                },
                OnError, token);
        },
        OnError, RefererHeaders(false));
}

void YoutubeRequests::GetVideosForPlaylist(const std::string& playlistId, std::int32_t count, Action OnBeforeRequest,
                                           ItemsAction OnAfterRequest, ErrorAction OnError,
                                           std::optional<std::string> nextPageToken) {
    WhenBuilderReady(
        [this, playlistId, count, OnBeforeRequest, OnAfterRequest, OnError, nextPageToken] {
            PlaylistLevel(playlistId, count, OnBeforeRequest, OnAfterRequest, OnError, nextPageToken);
        },
        false);
}

// Each level holds one page and waits for the joined list of the levels below. With 120 videos and
// a count of 50, the levels hold 50, 50 and 20; the last hands 20 to the second, which hands 70 to
// the first, which reports 120 in playlist order. `count` thus sizes a page and does not limit the
// total, unlike in GetVideosForPlaylistSync.
void YoutubeRequests::PlaylistLevel(const std::string& playlistId, std::int32_t count, Action OnBeforeRequest,
                                    ItemsAction OnAfterRequest, ErrorAction OnError,
                                    std::optional<std::string> nextPageToken) {
    const std::string address = Tracked(_urlBuilder->BuildGetVideosByPlaylistRequest(playlistId, count, nextPageToken));
    AppLog::d(TAG, "get videos by playlist request: " + YoutubeRequestUrlBuilder::WithoutKey(address));
    GetRequest(
        address, OnBeforeRequest,
        [this, playlistId, count, OnAfterRequest, OnError, nextPageToken](const JSONNode& reply) {
            auto list = std::make_shared<Items>();
            // An unreadable element is reported through OnError, but the paging still goes on if
            // the reply has a new token.
            PopulateVideosByPlaylist(reply, list.get(), OnError);
            std::optional<std::string> token = NextPageToken(reply);
            if (!token || token == nextPageToken) {
                if (OnAfterRequest) OnAfterRequest(*list);
                return;
            }
            PlaylistLevel(
                playlistId, count, nullptr,
                [list, OnAfterRequest](const Items& next) {
                    // This page's items are already in the list, so appending the later ones keeps
                    // the order of the replies.
                    Append(*list, next);
                    if (OnAfterRequest) OnAfterRequest(*list);
                },
                OnError, token);
        },
        OnError, RefererHeaders(true));
}

// ---- synchronous style ----

JSONNode YoutubeRequests::FetchJson(const std::string& address, bool noCache) {
    FetchRequestHeaders headers;
    // The fetcher takes plain strings, so a header without a value is sent with an empty one.
    for (const auto& [name, value] : RefererHeaders(noCache)) headers.emplace_back(name, value.value_or(""));
    FetchResponse response = _fetcher->Fetch(FetchRequest(std::string("GET"), address, std::nullopt, headers));
    // Any status from 300 up is a failure, with the clipped body as the error text. The test comes
    // before the parsing, because an error body need not be JSON.
    if (response.ResponseStatus() >= 300) throw engine::Exception(engine::Clip(response.ResponseText()));
    JSONNode reply = JSONNode::Parse(response.ResponseText());
    // Callers look up "items" and the page token by name, so a valid JSON array or plain value is
    // refused here.
    if (!reply.IsObject()) throw engine::FormatException(NOT_JSON);
    return reply;
}

Items YoutubeRequests::GetVideosByKeywordSync(const std::string& keywords, std::int32_t maxCount, std::int32_t type) {
    if (type == AppVideoConstants::TYPE_VIDEO_2D) return GetStereo2DVideosByKeywordSync(keywords, maxCount);
    return GetStereoNon2DVideosByKeywordSync(keywords, maxCount, type);
}

Items YoutubeRequests::GetStereo2DVideosByKeywordSync(const std::string& keywords, std::int32_t count) {
    Items list;
    std::optional<std::string> token;
    for (;;) {
        // Tested before each request, so a count of 0 or less returns an empty list without
        // sending anything. A page is added whole once it has been fetched.
        if (static_cast<std::int64_t>(list.size()) >= count) return list;
        const std::string address = Tracked(_urlBuilder->BuildGetGetVideosByKeywordRequest(keywords, count, 0, token));
        JSONNode reply = FetchJson(address, false);
        if (reply["items"].Count() == 0) return list;
        std::optional<std::string> next = NextPageToken(reply);
        std::string kept;
        const std::size_t before = list.size();
        // The list builder reports through a callback and does not throw, so its text is held and
        // thrown once it has returned. The call then fails as a whole and the caller gets no
        // partial list. A report is never empty, as it starts with the builder's name, so an empty
        // `kept` means success.
        PopulateVideosByKeyword(reply, &list, [&kept](const std::string& text) { kept = text; });
        if (!kept.empty()) throw engine::Exception(kept);
        // No token, the same token again, or a page that added nothing: nothing more can come.
        if (!next || next == token || list.size() == before) return list;
        token = std::move(next);
    }
}

Items YoutubeRequests::GetVideosForPlaylistSync(const std::string& playlistId, std::int32_t count) {
    Items list;
    std::optional<std::string> token;
    for (;;) {
        if (static_cast<std::int64_t>(list.size()) >= count) return list;
        const std::string address = Tracked(_urlBuilder->BuildGetVideosByPlaylistRequest(playlistId, count, token));
        JSONNode reply = FetchJson(address, true);
        JSONNode items = reply["items"];
        // A count of 0 ends the paging quietly with what has been gathered; only a filled value
        // that is not an array is an error.
        if (items.Count() == 0) return list;
        if (!items.IsArray()) throw engine::FormatException("\"items\" is not an array.");
        std::optional<std::string> next = NextPageToken(reply);
        for (const JSONNode& element : items.Children()) {
            list.push_back(JsonItemConverters::ToYoutubeRemoteVideoItemDescriptionFromPlaylist(element));
            // Tested after every item, so the list never grows past `count`. For 60, both requests
            // ask for 50; the first page gives 50 items and the second is left after its tenth.
            if (static_cast<std::int64_t>(list.size()) >= count) return list;
        }
        // The server repeating the token just sent would otherwise make this loop fetch the same
        // page without end.
        if (!next || next == token) return list;
        token = std::move(next);
    }
}

// ---- result pages ----

std::string YoutubeRequests::PreviewAddress(const std::string& id) {
    const std::string& host = VideoSourceSettings::YoutubeImageHost;
    std::string address;
    // The fixed parts take 17 characters ("vi/" has 3, "/mqdefault.jpg" has 14), so 20 leaves a
    // little room. An id that grows by percent-encoding may need more, and the string then grows
    // by itself.
    address.reserve(host.size() + id.size() + 20);
    address.append(host).append("vi/").append(Networking::PercentEncoding::Segment(id)).append("/mqdefault.jpg");
    return address;
}

const BaseRequests::Headers& YoutubeRequests::ResultPageHeaders() {
    // Static, so the returned reference stays valid for the whole run. The language weights rank
    // en-US (1 when none is given) before en (0.5) and ru (0.3).
    static const Headers headers{
        {"User-Agent",
         "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_12_5) AppleWebKit/603.2.4 (KHTML, like Gecko) Version/10.1.1 "
         "Safari/603.2.4"},
        {"Cookie", "PREF=f2=8000000"},
        {"Accept-Language", "en-US,en;q=0.5,ru;q=0.3"}};
    return headers;
}

bool YoutubeRequests::ParseVideos(const std::string& html, Items* result, std::int32_t count) {
    if (html.empty() || !result) return false;
    // The search stops at the count-th link: the rest of the page cannot add to this call.
    bool linked = false;
    std::int32_t taken = 0;
    SearchRegex().ForEachMatch(html, [&](const std::vector<std::string_view>& groups) {
        // Set before any other test, so the embedded data is tried only when the page has no match
        // at all, not when the matches were unusable or `count` was 0.
        linked = true;
        // Entries 1 and 2 are read as id and title, so a match needs at least three entries.
        if (taken >= count || groups.size() < 3) return false;
        result->push_back(ResultItem(groups[1], groups[2]));
        // False stops the search. With a count of 3, the third link makes this 3 < 3, and the rest
        // of the page is not scanned.
        return ++taken < count;
    });
    // `count` does not apply on this path: all the videos of the embedded data are added.
    if (!linked) return ParseEmbedded(html, result);
    return taken > 0;
}

bool YoutubeRequests::PopulateVideosByKeywordNon2D(const std::string& data, Items* resultingList,
                                                   std::int32_t maxCount, const ErrorAction& OnError) {
    if (!resultingList) {
        if (OnError) OnError("PopulateVideosByKeywordNon2D: resulting list is null!");
        return false;
    }
    return ParseVideos(data, resultingList, maxCount);
}

Items YoutubeRequests::GetStereoNon2DVideosByKeywordSync(const std::string& keywords, std::int32_t count,
                                                         std::int32_t type) {
    Items list;
    FetchRequestHeaders headers;
    for (const auto& [name, value] : ResultPageHeaders()) headers.emplace_back(name, value.value_or(""));
    for (std::int32_t page = 0;; ++page) {
        // `count` limits each page and not the sum, so the list can end longer than asked: for 30
        // with 20 links a page, the first page gives 20, the second brings it to 40, and only then
        // does this test end the loop.
        if (static_cast<std::int64_t>(list.size()) >= count) return list;
        const std::string address = Tracked(_urlBuilder->BuildGetGetVideosByKeywordStereoOrPanoramicRequest(
            keywords, type, count, page == 0 ? std::nullopt : std::optional<std::int32_t>(page)));
        FetchResponse response = _fetcher->Fetch(FetchRequest(std::string("GET"), address, std::nullopt, headers));
        if (response.ResponseStatus() >= 300) throw engine::Exception(engine::Clip(response.ResponseText()));
        const std::size_t before = list.size();
        // No error action is needed, because the only error reported is a null list, and this one
        // exists.
        const bool gave = PopulateVideosByKeywordNon2D(response.ResponseText(), &list, count, nullptr);
        // The pages have run out: what was gathered stands, unless there is nothing at all.
        if (!gave || list.size() == before) {
            // Nothing was found on the very first page, so the page itself, clipped, is the best
            // account of what went wrong.
            if (list.empty()) throw engine::Exception(engine::Clip(response.ResponseText()));
            return list;
        }
    }
}

// The text and the callbacks are taken by value because the routine is suspended between frames;
// references to the caller's variables could be dead when it resumes.
engine::Routine YoutubeRequests::GetStereoNon2DVideosByKeyword(std::string keywords, std::int32_t maxCount,
                                                               std::int32_t type, Action OnBeforeRequest,
                                                               ItemsAction OnAfterRequest, ErrorAction OnError) {
    // The object may be destroyed during a wait. The Ref is therefore tested after each one, and
    // the routine then ends without calling anybody.
    engine::Ref<YoutubeRequests> self(this);
    // What one page request leaves for the routine: `done` ends the wait, and `failed` and `added`
    // decide what follows. `page` keeps the text for an error message.
    struct Step {
        bool done = false;
        bool failed = false;
        bool added = false;
        std::string page;
    };
    auto list = std::make_shared<Items>();
    while (self && !self->urlBuilderReady()) co_await engine::NextFrame{};
    for (std::int32_t page = 0;; ++page) {
        if (!self) co_return;
        if (static_cast<std::int64_t>(list->size()) >= maxCount) {
            if (OnAfterRequest) OnAfterRequest(*list);
            co_return;
        }
        const std::string address = self->Tracked(self->_urlBuilder->BuildGetGetVideosByKeywordStereoOrPanoramicRequest(
            keywords, type, maxCount, page == 0 ? std::nullopt : std::optional<std::int32_t>(page)));
        // Shared with the two callbacks, since the routine can end while the request is still
        // running; a late answer then writes to memory that is still alive. `list` is shared for
        // the same reason.
        auto step = std::make_shared<Step>();
        // Unlike in the Data API paging, OnBeforeRequest is passed along with every page.
        self->GetRequestNonJson(
            address, OnBeforeRequest,
            [step, list, maxCount, OnError](const std::string& text) {
                const std::size_t before = list->size();
                // Both parts are needed: embedded data that was readable but held no video gives
                // true without adding anything, and going on from there could ask for pages
                // without end.
                step->added = PopulateVideosByKeywordNon2D(text, list.get(), maxCount, OnError) && list->size() > before;
                step->page = text;
                step->done = true;
            },
            [step, OnError](const std::string& error) {
                step->failed = true;
                step->done = true;
                if (OnError) OnError(error);
            },
            ResultPageHeaders());
        while (self && !step->done) co_await engine::NextFrame{};
        if (!self) co_return;
        AppLog::d(TAG, YoutubeRequestUrlBuilder::WithoutKey(address));
        // OnError has already been called by the failure callback. Pages gathered earlier are not
        // handed over in this case, whereas running out of pages does hand them over.
        if (step->failed) co_return;
        if (!step->added) {
            if (list->empty()) {
                // An empty list means that no page gave a video, which is an error here just as in
                // the blocking version, though it is reported and not thrown.
                if (OnError) OnError(engine::Clip(step->page));
            } else if (OnAfterRequest) {
                OnAfterRequest(*list);
            }
            co_return;
        }
    }
}

// ---- list builders ----

void YoutubeRequests::PopulatePlaylistsByChannel(const JSONNode& data, Items* resultingList, const ErrorAction& OnError) {
    // The name passed in starts the error text, so that a report tells which list builder failed.
    Populate("PopulatePlaylistsByChannel", data, resultingList, OnError, [](const JSONNode& element) {
        return JsonItemConverters::ToYoutubePlaylistItemDescription(element, nullptr);
    });
}

void YoutubeRequests::PopulateVideosByKeyword(const JSONNode& data, Items* resultingList, const ErrorAction& OnError) {
    Populate("PopulateVideosByKeyword", data, resultingList, OnError, [](const JSONNode& element) {
        return JsonItemConverters::ToYoutubeRemoteVideoItemDescription(element, nullptr);
    });
}

void YoutubeRequests::PopulateVideosByPlaylist(const JSONNode& data, Items* resultingList, const ErrorAction& OnError) {
    // GetVideosForPlaylistSync uses the same converter, so a change to the conversion reaches both
    // styles. There an exception goes to the caller; here it becomes a report to OnError.
    Populate("PopulateVideosByPlaylist", data, resultingList, OnError, [](const JSONNode& element) {
        return JsonItemConverters::ToYoutubeRemoteVideoItemDescriptionFromPlaylist(element);
    });
}

}  // namespace corvalin
