/*
 * Reads Facebook pages and graph replies into placeholder items and video streams. Each request
 * builds its address with _urlBuilder, starts a GET routine on AsyncManager and hands the reply to
 * a static reader, whose list goes to the caller's OnAfterRequest. GetStreams chains two requests:
 * the video's page first, then the graph API, but only when the page was read and gave no stream.
 * Init has to run before a request, because the builder is used without a check. The readers touch
 * no member, so they work on text from anywhere.
 */
#include "sources/facebook/FacebookRequests.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/RegexPattern.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {
namespace {

using Streams = FacebookRequests::Streams;

// Backtracking steps one search of a page may take: a real page reads in a fraction of that; a
// page built to make the lazy patterns crawl stops there and reads as one without matches.
constexpr std::uint32_t MATCH_LIMIT = 1000000;
// Nesting the quality-class object may have.
constexpr int MAX_OBJECT_DEPTH = 64;

// The page carries its JSON HTML-escaped, so a quote is written as "&quot;". The lazy middle ends
// at the nearest rank key, which gives one match per result instead of one long match over the
// page.
const RegexPattern& SearchIdPattern() {
    static const RegexPattern pattern("&quot;id&quot;:.*?,&quot;rank&quot;:", RegexPattern::None, MATCH_LIMIT);
    return pattern;
}
// Runs from the first quality class to the nearest closing BaseURL tag. The page writes "<" as the
// escape \x3C; the pattern starts at the "x", so it needs no backslash of its own.
const RegexPattern& QualityClassPattern() {
    static const RegexPattern pattern("FBQualityClass.*?x3C/BaseURL>", RegexPattern::None, MATCH_LIMIT);
    return pattern;
}
// The braces stand in character classes so that they are read as plain characters and not as a
// repeat count. The match ends at the first "}" after the list opens.
const RegexPattern& FallbackListPattern() {
    static const RegexPattern pattern("fallbackUriList:[{].*?[}]", RegexPattern::None, MATCH_LIMIT);
    return pattern;
}
// The opening mark is matched without its backslash, while the backslash of the closing mark falls
// into the lazy middle. ReadVideoPage relies on this when it strips the two marks.
const RegexPattern& BaseUrlPattern() {
    static const RegexPattern pattern("x3CBaseURL>.*?x3C/BaseURL>", RegexPattern::None, MATCH_LIMIT);
    return pattern;
}
const RegexPattern& QualityLabelPattern() {
    static const RegexPattern pattern("FBQualityLabel.*?\">", RegexPattern::None, MATCH_LIMIT);
    return pattern;
}

// The search resumes at the cut, so copies that follow each other all go, but text joined across
// the cut is not looked at again: removing "ab" from "aabb" leaves "ab". The part must not be
// empty: an empty one is found at every position and the loop would not end.
std::string RemoveAll(std::string text, const std::string& part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

std::string FirstMatch(const RegexPattern& pattern, const std::string& text) {
    std::vector<std::string> match = pattern.Match(text);
    return match.empty() ? std::string() : match[0];
}

void AddStream(Streams* list, std::string url, std::string quality) {
    list->push_back(std::make_shared<VideoStream>(std::move(url), 0, 0, std::move(quality), ""));
}

// The JSON object text from the first "{" to its matching "}"; empty when there is none or it
// nests deeper than MAX_OBJECT_DEPTH.
std::string FirstObjectText(const std::string& text) {
    // Brackets inside string values must not count, so the scan tracks whether it is in a string:
    // {"a":"}"} comes back whole and does not stop at the inner brace.
    const std::size_t begin = text.find('{');
    if (begin == std::string::npos) return {};
    int depth = 0;
    bool inString = false;
    for (std::size_t at = begin; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // Skips the escaped character as well, so that \" does not end the string.
            if (c == '\\') ++at;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > MAX_OBJECT_DEPTH) return {};
        } else if (c == '}' || c == ']') {
            // One counter serves both bracket kinds, so an outermost "{" closed by "]" gives an
            // empty text. Mixed-up brackets further in are left for the JSON parser to reject.
            if (--depth == 0) return c == '}' ? text.substr(begin, at - begin + 1) : std::string();
        }
    }
    // The text ended before the object closed.
    return {};
}

// The quality-class reading: each key of the object as a stream, in the object's order.
void ReadQualityClass(const std::string& page, Streams* found) {
    const std::string match = FirstMatch(QualityClassPattern(), page);
    if (match.empty()) return;
    const std::string object = FirstObjectText(RemoveAll(match, "fallbackUriList:"));
    if (object.empty()) return;
    // With exceptions turned off, bad JSON comes back as a discarded value, which keeps the reader
    // from throwing. The ordered type keeps the keys as the page lists them; the plain json type
    // would sort them by name.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(object, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return;
    for (const auto& [key, value] : parsed.items()) {
        // Asking a non-string value for a std::string would throw, so such a value is passed on as
        // its JSON text.
        AddStream(found, value.is_string() ? value.get<std::string>() : value.dump(), key);
    }
}

}  // namespace

void FacebookRequests::Init() {
    BaseRequests::Init();
    _urlBuilder = FacebookRequestUrlBuilder::WithOnErrorCallback(_onErrorCallback);
}

// ---- readers ----

FacebookRequests::Items FacebookRequests::ReadSearchPage(const std::string& page) {
    Items items;
    for (const auto& match : SearchIdPattern().MatchAll(page)) {
        // Cuts both marks off the match: "&quot;id&quot;:42,&quot;rank&quot;:" leaves "42", and
        // the item's scheme id becomes "facebook:42". An id that occurs twice gives two items.
        const std::string id = RemoveAll(RemoveAll(match[0], "&quot;id&quot;:"), ",&quot;rank&quot;:");
        auto item = std::make_shared<RemoteVideoItemDescription>();
        item->SetSchemeId("facebook:" + id);  // never throws: the value always holds a colon
        item->title = "test";
        items.push_back(std::move(item));
    }
    return items;
}

void FacebookRequests::ReadVideoPage(const std::string& page, Streams* resultingList) {
    if (!resultingList) return;
    // Collected apart from resultingList, which may already hold streams: whether the fallback
    // lists are read depends only on what this page gave.
    Streams found;
    ReadQualityClass(page, &found);
    if (!found.empty()) {
        resultingList->insert(resultingList->end(), found.begin(), found.end());
        return;
    }
    for (const auto& match : FallbackListPattern().MatchAll(page)) {
        std::string url = FirstMatch(BaseUrlPattern(), match[0]);
        url = RemoveAll(RemoveAll(RemoveAll(url, "x3CBaseURL>"), "\\x3C/BaseURL>"), "amp;");
        std::string quality = FirstMatch(QualityLabelPattern(), match[0]);
        // FBQualityLabel="720p"> becomes "720".
        quality = RemoveAll(RemoveAll(quality, "FBQualityLabel=\""), "p\">");
        AddStream(resultingList, std::move(url), std::move(quality));
    }
}

void FacebookRequests::ReadGraphReply(const engine::JSONNode& reply, Streams* resultingList) {
    if (!resultingList) return;
    AddStream(resultingList, reply["source"].Value(), GRAPH_QUALITY);
}

// ---- requests ----

void FacebookRequests::GetVideos(const std::string& keywords, Action OnBeforeRequest, ItemsAction OnAfterRequest,
                                 ErrorAction OnError) {
    const std::string address = _urlBuilder->BuildGetVideosRequest(keywords);
    AsyncManager::EvaluateRoutine(GetRequestRoutineNonJson(
        address, std::move(OnBeforeRequest),
        [OnAfterRequest = std::move(OnAfterRequest)](const std::string& page) {
            Items items = ReadSearchPage(page);
            if (OnAfterRequest) OnAfterRequest(items);
        },
        std::move(OnError), PageHeaders()));
}

void FacebookRequests::GetStreams(const std::string& videoId, const std::string& userId, const std::string& token,
                                  Action OnBeforeRequest, StreamsAction OnAfterRequest, ErrorAction OnError) {
    // The component may be destroyed before the page arrives. The handler then still delivers
    // streams found on the page, but starts no graph request and calls nothing back.
    engine::Ref<FacebookRequests> self(this);
    // The actions are copied here, not moved, because the handler needs them a second time for the
    // graph request.
    GetStreamsByHtml(
        videoId, userId, OnBeforeRequest,
        [self, videoId, token, OnBeforeRequest, OnAfterRequest, OnError](const Streams& streams) {
            if (!streams.empty()) {
                // Page order 360, 720 reaches the caller as 720, 360. Only this path reverses; the
                // graph API's single stream goes out as read.
                Streams reversed(streams.rbegin(), streams.rend());
                if (OnAfterRequest) OnAfterRequest(reversed);
                return;
            }
            if (self) self->GetStreamsByApi(videoId, token, OnBeforeRequest, OnAfterRequest, OnError);
        },
        OnError);
}

void FacebookRequests::GetStreamsByHtml(const std::string& videoId, const std::string& userId, Action OnBeforeRequest,
                                        StreamsAction OnAfterRequest, ErrorAction OnError) {
    if (userId.empty()) {
        if (OnError) OnError(NO_USER_ID);
        return;
    }
    const std::string address = _urlBuilder->BuildGetStreamsByHtmlRequest(videoId, userId);
    AsyncManager::EvaluateRoutine(GetRequestRoutineNonJson(
        address, std::move(OnBeforeRequest),
        [OnAfterRequest = std::move(OnAfterRequest)](const std::string& page) {
            Streams streams;
            ReadVideoPage(page, &streams);
            if (OnAfterRequest) OnAfterRequest(streams);
        },
        std::move(OnError), PageHeaders()));
}

void FacebookRequests::GetStreamsByApi(const std::string& videoId, const std::string& token, Action OnBeforeRequest,
                                       StreamsAction OnAfterRequest, ErrorAction OnError) {
    // The masking below depends on this check too: an empty token would be found at every position
    // of an error text and its loop would not end.
    if (token.empty()) {
        if (OnError) OnError(NO_TOKEN);
        return;
    }
    const std::string address = _urlBuilder->BuildGetStreamsByApiRequest(videoId, token);
    AppLog::d(TAG, "GET " + FacebookRequestUrlBuilder::WithoutToken(address));
    // A reply that repeats the token does not carry it on into an error text.
    ErrorAction masked;
    // Without an OnError, masked stays empty, so the routine is given an empty action and not a
    // wrapper that would call an empty std::function and throw.
    if (OnError) {
        masked = [OnError = std::move(OnError), token](const std::string& error) {
            std::string text = error;
            for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
                text.replace(at, token.size(), "***");
            }
            OnError(text);
        };
    }
    AsyncManager::EvaluateRoutine(GetRequestRoutine(
        address, std::move(OnBeforeRequest),
        [OnAfterRequest = std::move(OnAfterRequest)](const engine::JSONNode& reply) {
            Streams streams;
            ReadGraphReply(reply, &streams);
            if (OnAfterRequest) OnAfterRequest(streams);
        },
        std::move(masked)));
}

}  // namespace corvalin
