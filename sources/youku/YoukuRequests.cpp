/*
 * Turns four list operations into one sequence of steps, run by ListRequest: wait for the URL
 * builder, build the address, run the GET, read the reply, hand over the items. An operation
 * supplies only a function that builds its address and a reader that knows which array to take and
 * which elements to keep. The list readers share Populate, which owns the type checks and the
 * error text; the stream reader does its own because it also removes duplicates and sorts. Init
 * has to create the builder before any waiting request can go on.
 */
#include "sources/youku/YoukuRequests.h"

#include <algorithm>
#include <set>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "engine/kernel/Exceptions.h"
#include "sources/common/AppVideoConstants.h"
#include "sources/items/JsonItemConverters.h"

namespace corvalin {
namespace {

using engine::JSONNode;
using Items = YoukuRequests::Items;
using ErrorAction = BaseRequests::ErrorAction;

// The text is not shortened here; a caller that writes it to a log has to clip it, as
// PopulateStreamList does with its own log line.
std::string FailureText(const std::exception_ptr& error) {
    return engine::Message(error) + "\r\n" + engine::FullText(error);
}

// Runs one list reader over the array `key` of the reply: `convert` gives the element's item,
// or null to leave it out.
template <typename Convert>
void Populate(const char* name, const char* key, const JSONNode& data, Items* resultingList, const ErrorAction& OnError,
              Convert convert) {
    if (!resultingList) {
        if (OnError) OnError(std::string(name) + ": resulting list is null!");
        return;
    }
    // Items go straight into the caller's list, so a throw halfway keeps what came before it. For
    // elements {..}, {..}, 5, {..} the list gains the first two, OnError is called once, and the
    // fourth element is never looked at.
    try {
        if (!data.IsObject()) throw engine::FormatException("The reply is not an object.");
        JSONNode array = data[key];
        // An absent key counts as an empty result and not as an error; only a value that is
        // present with the wrong type throws below.
        if (array.IsMissing()) return;
        if (!array.IsArray()) throw engine::FormatException(std::string("\"") + key + "\" is not an array.");
        for (const JSONNode& element : array.Children()) {
            if (!element.IsObject()) throw engine::FormatException(std::string("An element of \"") + key + "\" is not an object.");
            // A null from `convert` is the filter's way to drop an element; it is skipped without
            // an error and the loop goes on.
            if (auto item = convert(element)) resultingList->push_back(std::move(item));
        }
    } catch (const std::exception&) {
        if (OnError) OnError(FailureText(std::current_exception()));
    }
}

// The length test has to come first, because std::equal reads as many characters from `text` as
// `prefix` has. "3d films" matches "3D", while "3" returns false before any comparison. The casts
// keep bytes above 127, common in UTF-8 titles, from reaching std::tolower as negative values,
// which would be undefined behaviour.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Null means that the type has no prefix, and PopulatePlaylists then keeps nothing; it does not
// mean that every title matches.
const char* PlaylistPrefix(std::int32_t type) {
    switch (type) {
        case AppVideoConstants::TYPE_VIDEO_3D: return "3D";
        case AppVideoConstants::TYPE_VIDEO_360: return "360";
        case AppVideoConstants::TYPE_VIDEO_180: return "180";
        case AppVideoConstants::TYPE_VIDEO_270: return "270";
        default: return nullptr;
    }
}

// Fixes the last argument to false for the ordinary "videos" lists; PopulateTrendingList passes
// true instead. It can be handed to Populate directly as the `convert` function.
JsonItemConverters::Item Video(const JSONNode& element) { return JsonItemConverters::ToVideoItemDescription(element, nullptr, false); }

}  // namespace

// Setting _urlBuilder is what ends the waits in ListRequest. The base runs first, so the builder
// gets the error callback as it stands after the base's Init.
void YoukuRequests::Init() {
    BaseRequests::Init();
    _urlBuilder = YoukuRequestUrlBuilder::WithOnErrorCallback(_onErrorCallback);
}

void YoukuRequests::ListRequest(std::function<std::string(const YoukuRequestUrlBuilder&)> build, Reader reader,
                                const char* debugLine, Action OnBeforeRequest, ItemsAction OnAfterRequest,
                                ErrorAction OnError) {
    engine::Ref<YoukuRequests> self(this);
    // The wait also ends when the component is gone, since otherwise the condition could never
    // become true. The continuation then returns at its first test, and none of the three
    // callbacks runs.
    auto ran = AsyncManager::WaitUntil([self] { return !self || self->urlBuilderReady(); })
                   .Then([self, build = std::move(build), reader = std::move(reader), debugLine,
                          OnBeforeRequest = std::move(OnBeforeRequest), OnAfterRequest = std::move(OnAfterRequest),
                          OnError = std::move(OnError)] {
                       if (!self) return;
                       if (debugLine) AppLog::d(TAG, debugLine);
                       // The address is built only now, after the wait, because `build` takes the
                       // builder by reference and there may have been none when the operation was
                       // called.
                       const std::string address = build(*self->_urlBuilder);
                       AsyncManager::EvaluateRoutine(self->GetRequestRoutine(
                           address, OnBeforeRequest,
                           [reader, OnAfterRequest, OnError](const JSONNode& reply) {
                               Items list;
                               // The reader runs to its end before OnAfterRequest and may already
                               // have called OnError. The list is local to this reply, so a
                               // callback that needs the items later must copy the vector.
                               reader(reply, &list, OnError);
                               if (OnAfterRequest) OnAfterRequest(list);
                           },
                           OnError));
                   });
    // Catches what the continuation itself throws, for example from `build`; such a failure
    // reaches the log and not the caller's OnError.
    IPromiseExtentions::LogCatch(ran);
}

void YoukuRequests::GetVideosByKeyword(const std::string& keyword, std::int32_t count, std::int32_t type,
                                       Action OnBeforeRequest, ItemsAction OnAfterRequest, ErrorAction OnError) {
    // The captures are copies because the address may be built some frames after this call, when
    // the caller's strings may no longer exist. The type affects only the address; the reader
    // keeps panoramic videos for every type.
    ListRequest([=](const YoukuRequestUrlBuilder& urls) { return urls.BuildGetVideosByKeywordRequest(keyword, count, type); },
                PopulateVideoListByKeyword, nullptr, std::move(OnBeforeRequest), std::move(OnAfterRequest),
                std::move(OnError));
}

void YoukuRequests::GetPlaylistsForUser(const std::string& userId, std::int32_t count, std::int32_t type,
                                        Action OnBeforeRequest, ItemsAction OnAfterRequest, ErrorAction OnError) {
    // The type is not part of the address. It is applied to the reply by title prefix, so the
    // caller can get fewer playlists than the reply holds.
    ListRequest([=](const YoukuRequestUrlBuilder& urls) { return urls.BuildGetPlaylistsForUserRequest(userId, count); },
                [type](const JSONNode& data, Items* list, const ErrorAction& onError) {
                    PopulatePlaylists(data, type, list, onError);
                },
                nullptr, std::move(OnBeforeRequest), std::move(OnAfterRequest), std::move(OnError));
}

void YoukuRequests::GetTrendingVideos(Action OnBeforeRequest, ItemsAction OnAfterRequest, ErrorAction OnError) {
    // This address answers with a "videos" array, so the plain reader is used and not
    // PopulateTrendingList, which reads "data".
    ListRequest([](const YoukuRequestUrlBuilder& urls) { return urls.BuildGetTrendingRequest(); },
                PopulateVideoListSimple, "Getting trending videos", std::move(OnBeforeRequest),
                std::move(OnAfterRequest), std::move(OnError));
}

void YoukuRequests::GetVideosByPlaylistId(const std::string& playlistId, std::int32_t count, Action OnBeforeRequest,
                                          ItemsAction OnAfterRequest, ErrorAction OnError) {
    ListRequest(
        [=](const YoukuRequestUrlBuilder& urls) { return urls.BuildGetVideosByPlaylistIdRequest(playlistId, count); },
        PopulateVideoList, nullptr, std::move(OnBeforeRequest), std::move(OnAfterRequest), std::move(OnError));
}

// ---- list readers ----

void YoukuRequests::PopulateVideoListByKeyword(const JSONNode& data, Items* resultingList, const ErrorAction& OnError) {
    Populate("PopulateVideoList", "videos", data, resultingList, OnError,
             [](const JSONNode& element) -> JsonItemConverters::Item {
                 JSONNode panorama = element["is_panorama"];
                 // The missing and null tests come before the number is read, so an entry without
                 // the flag is just dropped. A value of 0 drops the entry too, and 1 keeps it.
                 if (panorama.IsMissing() || panorama.IsNull() || panorama.AsInt() == 0) return nullptr;
                 return Video(element);
             });
}

void YoukuRequests::PopulatePlaylists(const JSONNode& data, std::int32_t type, Items* resultingList,
                                      const ErrorAction& OnError) {
    const char* prefix = PlaylistPrefix(type);
    Populate("PopulatePlaylists", "playlists", data, resultingList, OnError,
             [prefix](const JSONNode& element) -> JsonItemConverters::Item {
                 // The element is converted before it is judged because the test needs the
                 // finished item's title. With type 3, "180 tour" stays and "Tour 180" is dropped.
                 auto item = JsonItemConverters::ToPlaylistItemDescription(element, nullptr);
                 if (!prefix || !StartsWithIgnoringCase(item->title, prefix)) return nullptr;
                 return item;
             });
}

void YoukuRequests::PopulateVideoListSimple(const JSONNode& data, Items* resultingList, const ErrorAction& OnError) {
    Populate("PopulateVideoList", "videos", data, resultingList, OnError, Video);
}

void YoukuRequests::PopulateVideoList(const JSONNode& data, Items* resultingList, const ErrorAction& OnError) {
    Populate("PopulateVideoList", "videos", data, resultingList, OnError, Video);
}

void YoukuRequests::PopulateTrendingList(const JSONNode& data, Items* resultingList, const ErrorAction& OnError) {
    Populate("PopulateTrendingList", "data", data, resultingList, OnError, [](const JSONNode& element) {
        return JsonItemConverters::ToVideoItemDescription(element, nullptr, true);
    });
}

void YoukuRequests::PopulateStreamList(const JSONNode& videoInfo, const std::string& videoId, Streams* resultingList,
                                       const ErrorAction& OnError) {
    (void)videoId;
    if (!resultingList) {
        AppLog::e(TAG, "Resulting list is null");
        if (OnError) OnError("PopulateStreamList: resulting list is null!");
        return;
    }
    try {
        if (!videoInfo.IsObject()) throw engine::FormatException("The reply is not an object.");
        JSONNode streams = videoInfo["stream"];
        // An empty top-level "stream" is treated like a missing one, so the nested list still gets
        // its chance.
        if (streams.Count() == 0) streams = videoInfo["data"]["stream"];
        if (streams.IsMissing() || streams.IsNull()) return;
        if (!streams.IsArray()) throw engine::FormatException("\"stream\" is not an array.");
        std::set<std::string> qualities;
        for (const JSONNode& element : streams.Children()) {
            std::string url = element["m3u8_url"].Value();
            // Removes every double quote in the value, not just a surrounding pair. A value made
            // only of quotes becomes empty and is skipped by the next line.
            url.erase(std::remove(url.begin(), url.end(), '"'), url.end());
            if (url.empty()) continue;
            std::shared_ptr<VideoStream> stream = JsonItemConverters::ToVideoItem(element, url, nullptr);
            // insert().second is false for a quality already seen, so with qualities A, B, A the
            // third entry is dropped. Entries without an address were skipped earlier and cannot
            // take a quality from a usable one. The set is new for each call and knows nothing of
            // streams already in the caller's list.
            if (!stream || !qualities.insert(stream->Quality()).second) continue;
            resultingList->push_back(std::move(stream));
        }
        // Sorts the whole list, including streams the caller had put there before. Streams that
        // compare equal keep their order. A throw in the loop jumps over this step, so a partly
        // read list stays in the order of the reply.
        std::stable_sort(resultingList->begin(), resultingList->end(),
                         [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    } catch (const std::exception&) {
        std::exception_ptr error = std::current_exception();
        AppLog::e(TAG, "Populate stream list exception: " + engine::Clip(engine::Message(error)) + " \n " +
                           engine::Clip(engine::FullText(error)));
        if (OnError) OnError(FailureText(error));
    }
}

}  // namespace corvalin
