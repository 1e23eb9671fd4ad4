/*
 * Builds two kinds of list request from the same parts and maps their JSON elements to the app's
 * types. Both start in ListRequest, take their reactions and page from AddPaging and word a
 * failing reply through FailureOf. The ranked list then reads elements with ReadItem and answers
 * through callbacks; a deck source first has its path checked by SourceDeckPath, reads elements
 * with ParseResource and answers through a promise. In both, an element that throws fails the
 * whole page, so callers do not get a partial list.
 */
#include "net/api/ZoltApiProvider.h"

#include <algorithm>
#include <cctype>

#include "core/async/AppLog.h"
#include "core/util/JSONNodeExtensions.h"
#include "core/util/Tools.h"
#include "engine/json/JsonMapper.h"
#include "engine/kernel/Exceptions.h"
#include "net/request/PercentEncoding.h"
#include "net/request/RequestExecutionException.h"
#include "net/social/SocialRequests.h"
#include "net/v4/Resource.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {
namespace {

using engine::JSONNode;
using namespace Data::V4::Generated;

// Numbers as the node reader gives them: numbers and numeric texts, anything else 0.
std::int32_t GetInt(const JSONNode& node, std::string_view key) {
    return JSONNodeExtensions::GetInt(node, key);
}

// Kept in lower case because StartsWithIgnoreCase lowers only the text it is compared with.
constexpr const char* UNREACHABLE = "cannot connect to destination host";

// Compares the start alone, so an error text with more words after the prefix still matches. A
// capital letter in lowerPrefix would never match.
bool StartsWithIgnoreCase(const std::string& text, const std::string& lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i]) return false;
    }
    return true;
}

}  // namespace

void ZoltApiProvider::AddPaging(INetworkingRequest& request, const std::optional<std::vector<std::string>>& reactions,
                                int page, int perPage) {
    // An absent list and an empty one are treated alike: no parameter is added. A list of "a" and
    // "b" goes out as "a,b".
    if (reactions && !reactions->empty()) {
        std::string joined;
        for (const auto& name : *reactions) joined += (joined.empty() ? "" : ",") + name;
        request.AddParameter("reactions", joined);
    }
    SocialRequests::AddPaging(request, page, perPage);
}

std::string ZoltApiProvider::FailureOf(const Responce& reply) {
    // Both conditions are needed: a reply with code 0 but another error text still gets the
    // request layer's own wording.
    if (reply.Code() == 0 && StartsWithIgnoreCase(reply.Error(), UNREACHABLE)) return LOADING_FAILURE;
    return reply.FailureText();
}

// The token is looked up on each call, so the auth type follows the session as it is when the
// request is built.
std::shared_ptr<INetworkingRequest> ZoltApiProvider::ListRequest(const std::string& path) const {
    auto request = CreateResourceRequest(path, false);
    // The bearer header only with a session token.
    request->SetAuthType(networking()->Token().empty() ? AuthType::None : AuthType::Token);
    return request;
}

void ZoltApiProvider::RequestZolt(int page, int perPage, const std::string& filter, SuccessCallback onSuccess,
                                  const std::optional<std::vector<std::string>>& reactions, const std::string& sort,
                                  FailureCallback onFailure, bool isTrending) {
    auto request = ListRequest(ZOLT_PATH);
    request->AddParameter("fields", std::string(FIELDS));
    request->AddParameter("sort", sort);
    request->AddParameter("filter", filter);
    request->AddParameter("trending", std::string(isTrending ? "true" : "false"));
    AddPaging(*request, reactions, page, perPage);
    // The handler copies both callbacks and perPage, since it can run after RequestZolt has
    // returned and its parameters are gone.
    request->Perform([onSuccess, onFailure, perPage](const Responce& reply) {
        auto fail = [&onFailure](const std::string& text) {
            if (onFailure) onFailure(text);
        };
        if (!reply.IsSuccess()) return fail(FailureOf(reply));
        AppLog::d(TAG, "response code: " + std::to_string(reply.Code()));
        // Checked before reading, so a successful reply with an object or an unreadable body is a
        // failure and not an empty list.
        if (!reply.JSON().IsArray()) return fail(LOADING_FAILURE);
        Items items;
        int pageCount = 0;
        try {
            for (const JSONNode& element : reply.JSON().Children()) items.push_back(ReadItem(element));
            // Counted inside the try block, so a throw here also ends in onFailure, before
            // onSuccess has been called.
            pageCount = SocialRequests::PageCount(reply, perPage);
        } catch (...) {
            return fail(engine::Message(std::current_exception()));
        }
        // The caller's own failure is not a second outcome of this call.
        if (!onSuccess) return;
        try {
            onSuccess(items, pageCount);
        } catch (...) {
            AppLog::e(TAG,
                      "The list's success handler failed: " + engine::Clip(engine::FullText(std::current_exception())));
        }
    });
}

// Turns "/decks/top" or "decks/top" into "v2/decks/top", walking the name one slash at a time and
// checking each step before it is encoded. An empty name fails at its first step, and "decks/"
// fails at the empty step after its last slash.
std::string ZoltApiProvider::SourceDeckPath(const std::string& sourceName) {
    // Always throws; the string return type only lets the checks below write it as a return
    // statement.
    auto refuse = [&sourceName](const char* why) -> std::string {
        throw engine::ArgumentException("Refused deck source path \"" + engine::Clip(sourceName, 256) + "\": " + why);
    };
    // Just one leading slash is dropped, so "//host/x" still begins with an empty step and is
    // refused.
    std::string relative = !sourceName.empty() && sourceName[0] == '/' ? sourceName.substr(1) : sourceName;
    // In a URL '?' starts the query and '#' the fragment, so a name holding either could reach
    // beyond the path.
    if (relative.find_first_of("?#\\") != std::string::npos) return refuse("it holds '?', '#' or '\\'");
    std::string path = "v2";
    std::size_t start = 0;
    bool first = true;
    while (true) {
        std::size_t slash = relative.find('/', start);
        std::string segment = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment.empty()) return refuse("it has an empty step");
        if (segment == "..") return refuse("it steps up");
        // A scheme can stand only before the first slash, so a colon is refused in the first step
        // alone: "http:/x" fails here, while "a/b:c" passes this check.
        if (first && segment.find(':') != std::string::npos) return refuse("it names a scheme");
        first = false;
        // Encoding step by step keeps the slashes between steps as separators.
        path += "/" + Networking::PercentEncoding::Segment(segment);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return path;
}

engine::Promise<IZoltAPI::Resources> ZoltApiProvider::RequestSourceDeck(
    const std::string& sourceName, int page, int perPage, const std::string& filter,
    const std::optional<std::vector<std::string>>& reactions, const std::string& sort, bool isTrending) {
    std::string path;
    // A refused name becomes a rejected promise and no request is made, so callers handle it in
    // the same place as a failing reply.
    try {
        path = SourceDeckPath(sourceName);
    } catch (...) {
        return engine::Promise<Resources>::Rejected(std::current_exception());
    }
    auto request = ListRequest(path);
    request->AddParameter("sort", sort);
    request->AddOptionalParameter("filter", filter);
    request->AddParameter("trending", std::string(isTrending ? "true" : "false"));
    AddPaging(*request, reactions, page, perPage);
    engine::Promise<Resources> result;
    // The captured promise shares its state with the one returned below. Each path through the
    // handler settles it, by one Reject or the final Resolve.
    request->Perform([result](const Responce& reply) {
        if (!reply.IsSuccess()) return result.Reject(RequestExecutionException(FailureOf(reply)));
        AppLog::d(TAG, "response code: " + std::to_string(reply.Code()));
        if (!reply.JSON().IsArray()) return result.Reject(RequestExecutionException(LOADING_FAILURE));
        Resources resources;
        try {
            for (const JSONNode& element : reply.JSON().Children()) resources.push_back(ParseResource(element));
        } catch (...) {
            // A reading error is passed on with its own type, unlike the two failures above, which
            // arrive as RequestExecutionException.
            return result.Reject(std::current_exception());
        }
        result.Resolve(std::move(resources));
    });
    return result;
}

std::shared_ptr<RemoteVideoItemDescription> ZoltApiProvider::ReadItem(const JSONNode& element) {
    // The whole element becomes the payload table, which is built recursively.
    if (element.raw() && engine::JsonNestedDeeperThan(*element.raw(), engine::JsonReader::MAX_DEPTH)) {
        throw engine::FormatException("A ranked list item is nested too deeply.");
    }
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->title = JSONNodeExtensions::GetString(element, "title");
    // Without the key the item keeps its default icon, which differs from setting it to an empty
    // text.
    if (element.HasKey("icon")) item->icon = JSONNodeExtensions::GetString(element, "icon");
    item->duration = GetInt(element, "duration");
    item->viewCount = GetInt(element, "viewCount");
    item->commentCount = GetInt(element, "commentCount");
    item->reactionCount = GetInt(element, "reactionCount");
    item->totalConnectionCount = GetInt(element, "score");
    std::string reaction = JSONNodeExtensions::GetString(element, "myReaction");
    // Double quotes are removed wherever they stand, so a value that arrives as "like" with its
    // quotes is stored as plain like.
    reaction.erase(std::remove(reaction.begin(), reaction.end(), '"'), reaction.end());
    item->myReaction = reaction;
    // An element without "_id" is still accepted and keeps the item's default id; one with a
    // malformed "_id" throws and so fails the page.
    if (element.HasKey("_id")) item->SetSchemeId(JSONNodeExtensions::GetString(element, "_id"));
    item->payloads = std::make_shared<Table>(Tools::FromJson(element));
    JSONNode tags = element["metaTags"];
    // When the tags are not an array, the item is mono and its isPanoramic and sphericalType stay
    // at their defaults.
    if (tags.IsArray()) {
        item->stereoMode = Tools::GetVideoType(tags, item->isPanoramic, item->sphericalType);
    } else {
        item->stereoMode = StereoVideoType::Mono;
    }
    return item;
}

// Absent fields take the defaults given here instead of failing. The type picks the payload:
// exactly "video" gives video data, and any other value, including a missing one, gives an
// article.
std::shared_ptr<Resource> ZoltApiProvider::ParseResource(const JSONNode& element) {
    auto resource = std::make_shared<Resource>();
    resource->id = JSONNodeExtensions::OptString(element, "_id", "");
    resource->title = JSONNodeExtensions::OptString(element, "title", "");
    resource->previewUrl = JSONNodeExtensions::OptString(element, "icon", "");
    resource->type = JSONNodeExtensions::OptString(element, "type", "");
    resource->isNotSafe = JSONNodeExtensions::OptBool(element, "notSafe", false);
    resource->createdTs = JSONNodeExtensions::OptLong(element, "created_ts", 0);
    auto stats = std::make_shared<ResourceStats>();
    stats->commentCount = GetInt(element, "commentCount");
    stats->viewCount = GetInt(element, "viewCount");
    stats->reactionCount = GetInt(element, "reactionCount");
    // The reactions map exists only for a positive total. A reactionCount of 3 with a count object
    // of like 2 and wow 1 gives a map with those two entries; a total of 0 leaves the map unset,
    // whatever the count object holds.
    if (stats->reactionCount > 0) {
        JSONNode count = element["count"];
        stats->reactions.emplace();
        for (const std::string& key : count.Keys()) (*stats->reactions)[key] = GetInt(count, key);
    }
    resource->stats = std::move(stats);
    resource->socialData = std::make_shared<ResourceSocialData>();
    if (resource->type == "video") {
        auto video = std::make_shared<VideoResourceData>();
        // The tag list is set even when "metaTags" is not an array, so a video has an empty list
        // and not an absent one.
        video->videoMetaTags.emplace();
        JSONNode tags = element["metaTags"];
        if (tags.IsArray()) {
            for (const JSONNode& tag : tags.Children()) video->videoMetaTags->push_back(tag.Value());
        }
        video->durationMs = GetInt(element, "duration");
        resource->data = std::move(video);
    } else {
        auto article = std::make_shared<ArticleResourceData>();
        article->url = JSONNodeExtensions::GetString(element, "url");
        article->description = JSONNodeExtensions::GetString(element, "description");
        // The article has no date field of its own in the element, so it repeats the resource's
        // creation time, 0 when that is absent.
        article->publicationDateTs = resource->createdTs;
        resource->data = std::move(article);
    }
    return resource;
}

}  // namespace corvalin
