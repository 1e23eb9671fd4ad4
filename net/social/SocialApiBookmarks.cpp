// SocialApi: bookmarks, the VR application ids, the feedback form and the statistics inbox.
#include "net/social/SocialApi.h"

#include "core/util/JSONNodeExtensions.h"
#include "engine/kernel/MainThread.h"
#include "media/player/VideoStream.h"
#include "net/records/BookmarkItem.h"
#include "net/records/RecordReader.h"
#include "net/request/PercentEncoding.h"
#include "net/social/SocialRequests.h"
#include "net/social/VideoPayloads.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {
namespace {

using Q = SocialRequests;

// The hand-built bookmark query: the id as a query component, so it cannot add a parameter.
std::string BookmarkQuery(const std::string& resourceId) {
    // Both users of this query put it in the path itself; the add then passes its payload table
    // separately through SetParams.
    return "?type=resource&id=" + Networking::PercentEncoding::QueryComponent(resourceId);
}

}  // namespace

// Goes to request->Perform directly instead of Q::Perform, because the status code is the whole
// answer and there is no body to parse.
void SocialApi::RequestCheckBookmark(FlagSuccess success, const std::string& resourceId, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // An empty id is reported through `failure` from inside this call, so a caller's handler can
    // run before the method returns; no request is created then.
    if (!Q::Require(resourceId, RESOURCE_ID_EMPTY, failure)) return;
    auto request = CreateHeadRequest("bookmarks");
    Q::AddAlways(*request, "type", "resource");
    Q::AddAlways(*request, "id", resourceId);
    // The status is the answer (a HEAD has no body to lose): 200 bookmarked, 404 not; anything else
    // (a reply without a status and the offline reply included) is a failure with the transport's
    // error text.
    request->Perform([success, failure](const Responce& reply) {
        if (reply.Code() == 200 || reply.Code() == 404) {
            bool bookmarked = reply.Code() == 200;
            // Q::Perform would wrap the handler in RunCaller, but it is bypassed here, so the
            // wrapping is done by hand. Without it a throw from `success` would escape into the
            // request's reply callback.
            if (success) Q::RunCaller([&] { success(bookmarked); });
            return;
        }
        Q::Fail(failure, engine::Clip(reply.Error()));
    });
}

// Sends the id in the query and the playing video's snapshot as parameters. `success` receives
// what PostSucceeded read from the body, so success(false) means a reply that passed the check
// without confirming the bookmark; `failure` is for replies or parsing that did not pass.
void SocialApi::RequestAddBookmark(FlagSuccess success, const std::string& resourceId,
                                   const RemoteVideoItemDescription& videoItemDescription,
                                   const std::optional<VideoStream>& streamListStream,
                                   const PlayingInfo& playingInfo, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(resourceId, RESOURCE_ID_EMPTY, failure)) return;
    // A fresh table is needed for each request, since VideoPayloads::Add throws on a key that is
    // already present.
    auto payloads = std::make_shared<Table>();
    AppendPayloadsWithVideoInfo(resourceId, videoItemDescription, streamListStream, playingInfo, payloads.get());
    auto request = CreatePostRequest("bookmarks" + BookmarkQuery(resourceId));
    request->SetParams(payloads);
    Q::Perform(
        request, Q::PostSucceeded,
        [success](bool succeeded) {
            if (success) success(succeeded);
        },
        std::move(failure));
}

// Unlike the add, this does not read the body: a reply that passes the check gives success(true),
// and success(false) never happens. Any other outcome goes to `failure`.
void SocialApi::RequestRemoveBookmark(FlagSuccess success, const std::string& resourceId, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(resourceId, RESOURCE_ID_EMPTY, failure)) return;
    Q::PerformChecked(
        CreateDeleteRequest("v2/bookmarks" + BookmarkQuery(resourceId)),
        [success] {
            if (success) success(true);
        },
        std::move(failure));
}

// `page` counts from 0 for callers and from 1 on the wire: page 0 with perPage 20 sends page=1 and
// per_page=20, and page -1 leaves the page key out.
void SocialApi::RequestBookmarks(BookmarksSuccess success, const std::string& fields, const std::string& sort,
                                 const std::string& filter, int page, int perPage, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreateResourceRequest("v2/bookmarks");
    Q::AddAlways(*request, "type", "resource");
    Q::AddOptional(*request, "fields", fields);
    Q::AddOptional(*request, "sort", sort);
    Q::AddOptional(*request, "filter", filter);
    Q::AddPaging(*request, page, perPage);
    // The items and the page count are both worked out inside the reply check, so a throw from the
    // parser reaches `failure` and `success` is not called with half a result.
    Q::PerformPaged(
        request, perPage, [](const Responce& reply) { return BookmarkItem::ParseItems(reply.JSON()); },
        std::move(success), std::move(failure));
}

void SocialApi::RequestVRApplications(TextsSuccess success, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    Q::Perform(
        CreateResourceRequest("googleplay/ids"),
        [](const Responce& reply) {
            // Not an array is a failure, never a missing list.
            RecordReader::RequireArray(reply.JSON(), "The VR application ids");
            // Non-arrays have already thrown above, so the fallback just turns an absent optional
            // into an empty list.
            return JSONNodeExtensions::ToStringArray(reply.JSON()).value_or(std::vector<std::string>{});
        },
        [success](const std::vector<std::string>& ids) {
            if (success) success(ids);
        },
        std::move(failure));
}

// Both fields are optional and independent; with an empty message and a negative rating the post
// still goes out, carrying neither.
void SocialApi::RequestFeedback(Done success, const std::string& message, int rating, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreatePostRequest("feedbacks/application");
    if (!message.empty()) request->AddParameter("message", VerbatimText{message});
    // Zero is a real rating and is sent as "0"; a negative value such as -1 means no rating was
    // given.
    if (rating >= 0) Q::AddAlways(*request, "rating", std::to_string(rating));
    Q::PerformChecked(request, std::move(success), std::move(failure));
}

// There are no callbacks, so a caller cannot learn whether the entry arrived. The empty Catch
// handler takes the exception of a failed check and ends it there.
void SocialApi::RequestInbox(const std::string& payload, const std::string& type) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Fire and forget: the outcome is read by nobody, a failure neither reported nor retried.
    CreatePostRequest("inbox")
        ->AddParameter("type", type)
        ->AddParameter("payload", VerbatimText{payload})
        ->PerformChecked()
        .Catch([](const std::exception_ptr&) {});
}

}  // namespace corvalin
