// SocialApi: resources, comments, recommendations and the posts to resources (stop-watch, comment,
// reaction), each post with the playing video's snapshot.
#include "net/social/SocialApi.h"

#include <algorithm>

#include "core/util/JSONNodeExtensions.h"
#include "core/util/Tools.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "media/player/VideoStream.h"
#include "net/records/RecordReader.h"
#include "net/records/ResourceItem.h"
#include "net/records/SummaryReactionItem.h"
#include "net/records/TimelineIntervalItem.h"
#include "net/social/SocialRequests.h"
#include "net/social/VideoPayloads.h"
#include "social/comments/CommentModel.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {
namespace {

using Q = SocialRequests;

// "q": the caller's query trimmed, absent when nothing is left.
void AddQuery(INetworkingRequest& request, const std::string& query) {
    Q::AddOptional(request, "q", RecordReader::Trim(query));
}

// Shared by the lists the server pages. Empty texts are left out, and page 2 with perPage 20
// becomes page=3 and per_page=20. RequestRecommendations does not use it, because it cuts its
// pages locally.
void AddListKeys(INetworkingRequest& request, const std::string& sort, const std::string& fields,
                 const std::string& filter, int page, int perPage) {
    Q::AddOptional(request, "fields", fields);
    Q::AddOptional(request, "sort", sort);
    Q::AddOptional(request, "filter", filter);
    Q::AddPaging(request, page, perPage);
}

// Turns one element of the recommendations array into a new item. Missing fields fall back to an
// empty text or 0, so an incomplete element still yields an item and the positions used for paging
// do not shift.
std::shared_ptr<RemoteVideoItemDescription> RecommendedItem(const engine::JSONNode& element) {
    auto item = std::make_shared<RemoteVideoItemDescription>();
    std::string id = JSONNodeExtensions::OptString(element, "_id", "");
    // Without an id the scheme id is left as the constructor made it, instead of being built from
    // an empty text.
    if (!id.empty()) item->SetSchemeId(id);
    item->title = JSONNodeExtensions::OptString(element, "title", "");
    item->icon = JSONNodeExtensions::OptString(element, "icon", "");
    item->duration = JSONNodeExtensions::OptLong(element, "duration", 0);
    // Seconds on the server's clock, as the recommendations window shows them.
    item->created = JSONNodeExtensions::OptLong(element, "created_ts", 0);
    item->payloads = RecordReader::PayloadTable(element);
    // The three projection fields belong together: GetVideoType is handed the other two along with
    // the tags, and the else branch sets all three itself, so an item without a tag array is plain
    // mono and not panoramic.
    if (element["metaTags"].IsArray()) {
        item->stereoMode = Tools::GetVideoType(element["metaTags"], item->isPanoramic, item->sphericalType);
    } else {
        item->stereoMode = StereoVideoType::Mono;
        item->isPanoramic = false;
        item->sphericalType = SphericalType{};
    }
    return item;
}

}  // namespace

void SocialApi::RequestResource(const std::string& id, ResourceSuccess success, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // The id is encoded as one segment, so a slash inside it cannot lead to another path. The
    // reply's delta goes to the parser together with the JSON.
    Q::Perform(
        CreateResourceRequest("v2/resources/" + Q::Segment(id)),
        [](const Responce& reply) { return ResourceItem::Parse(reply.JSON(), reply.GetDelta()); },
        [success](const std::shared_ptr<ResourceItem>& resource) {
            if (success) success(resource);
        },
        std::move(failure));
}

// Delivers the list alone, without a page count, unlike RequestComments. A query of nothing but
// blanks is dropped, so the list then comes back unfiltered by text.
void SocialApi::RequestResources(ResourcesSuccess success, const std::string& query, const std::string& sort,
                                 const std::string& fields, const std::string& filter, int page, int perPage,
                                 Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreateResourceRequest("v2/resources");
    AddQuery(*request, query);
    AddListKeys(*request, sort, fields, filter, page, perPage);
    Q::Perform(
        request, [](const Responce& reply) { return ResourceItem::ParseItems(reply.JSON(), reply.GetDelta()); },
        [success](const List<ResourceItem>& resources) {
            if (success) success(resources);
        },
        std::move(failure));
}

// Perform carries a single result from parsing to delivery, so the comments and the page count
// travel as a pair and are split again just before the caller's handler.
void SocialApi::RequestComments(CommentsSuccess success, const std::string& resourceId, const std::string& query,
                                const std::string& sort, const std::string& fields, const std::string& filter,
                                int page, int perPage, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(resourceId, RESOURCE_ID_EMPTY, failure)) return;
    auto request = CreateResourceRequest("v2/resources/" + Q::Segment(resourceId) + "/comments");
    AddQuery(*request, query);
    AddListKeys(*request, sort, fields, filter, page, perPage);
    Q::Perform(
        request,
        [perPage](const Responce& reply) {
            // The count is widened to 64 bits so that the pair has exactly the type the delivery
            // lambda takes. For perPage 0 or less it is 1.
            return std::make_pair(CommentModel::ParseItems(reply.JSON(), reply.GetDelta()),
                                  static_cast<std::int64_t>(Q::PageCount(reply, perPage)));
        },
        [success](const std::pair<List<CommentModel>, std::int64_t>& result) {
            if (success) success(result.first, result.second);
        },
        std::move(failure));
}

// Takes the same list keys as RequestComments plus the interval, but delivers the intervals
// without a page count.
void SocialApi::RequestCommentsTimeline(TimelineSuccess success, const std::string& resourceId, int interval,
                                        const std::string& query, const std::string& sort, const std::string& fields,
                                        const std::string& filter, int page, int perPage, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(resourceId, RESOURCE_ID_EMPTY, failure)) return;
    auto request = CreateResourceRequest("v2/resources/" + Q::Segment(resourceId) + "/comments/timeline");
    AddQuery(*request, query);
    AddListKeys(*request, sort, fields, filter, page, perPage);
    // The interval is not checked here; zero and negative values are sent as they are.
    Q::AddAlways(*request, "interval", std::to_string(interval));
    Q::Perform(
        request,
        [](const Responce& reply) { return TimelineIntervalItem::ParseItems(reply.JSON(), reply.GetDelta()); },
        [success](const List<TimelineIntervalItem>& intervals) {
            if (success) success(intervals);
        },
        std::move(failure));
}

// There is no text query for a summary, and its parser takes the JSON without the reply's delta.
void SocialApi::RequestReactionsSummary(SummarySuccess success, const std::string& resourceId,
                                        const std::string& sort, const std::string& fields, const std::string& filter,
                                        int page, int perPage, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(resourceId, RESOURCE_ID_EMPTY, failure)) return;
    auto request = CreateResourceRequest("v2/resources/" + Q::Segment(resourceId) + "/summary");
    AddListKeys(*request, sort, fields, filter, page, perPage);
    Q::Perform(
        request, [](const Responce& reply) { return SummaryReactionItem::ParseItems(reply.JSON()); },
        [success](const List<SummaryReactionItem>& summary) {
            if (success) success(summary);
        },
        std::move(failure));
}

// Asks the server for the recommendations without telling it the page, then cuts the requested
// page out of the returned array. `page` counts from 0. The pageCount handed to `success`
// describes the array received, whatever page was asked for.
void SocialApi::RequestRecommendations(RecommendationsSuccess success, const std::string& resourceId,
                                       int numberToRecommend, const std::string& fields, int page, int perPage,
                                       Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(resourceId, RESOURCE_ID_EMPTY, failure)) return;
    // The list is paged here, so a page size is needed to cut it.
    if (perPage < 1) return Q::Fail(failure, PER_PAGE_NOT_POSITIVE);
    auto request = CreateResourceRequest("v2/recommendations");
    Q::AddAlways(*request, "type", "resources");
    // For 0 or less the key is left out, and the number of recommendations is the server's choice.
    if (numberToRecommend > 0) Q::AddAlways(*request, "number", std::to_string(numberToRecommend));
    Q::AddAlways(*request, "currentVideoId", resourceId);
    Q::AddOptional(*request, "fields", fields);
    Q::Perform(
        request,
        [numberToRecommend, page, perPage](const Responce& reply) {
            // The most items this page may hold: the smaller of the total header and perPage, with
            // numberToRecommend passed as the fallback for the header. If there is no header and
            // numberToRecommend is 0, the capacity is 0 and the page comes out empty.
            int capacity = std::min(reply.GetHeader<std::int32_t>("X-Total-Count", numberToRecommend), perPage);
            RecordReader::RequireArray(reply.JSON(), "The recommendations");
            const engine::JSONNode& all = reply.JSON();
            const std::int64_t length = static_cast<std::int64_t>(all.Count());
            List<RemoteVideoItemDescription> items;
            // A negative page skips the loop, which gives an empty list with a valid page count
            // instead of a negative index.
            for (std::int64_t i = 0; page >= 0 && i < capacity; ++i) {
                // `page` is widened before the multiplication; page 300000 with perPage 10000
                // gives 3000000000, which a 32-bit int cannot hold.
                std::int64_t index = static_cast<std::int64_t>(page) * perPage + i;
                // The capacity does not subtract earlier pages, so this test is what ends a short
                // last page: with 25 elements and perPage 10, page 2 starts at index 20 and stops
                // after 5 items.
                if (index >= length) break;
                items.push_back(RecommendedItem(all[static_cast<std::size_t>(index)]));
            }
            // Rounds up: 25 elements at 10 per page give 34 / 10 = 3, 20 give 2 and none give 0.
            // The check on perPage before the request keeps the divisor above zero.
            int pageCount = static_cast<int>((length + perPage - 1) / perPage);
            return std::make_pair(std::move(items), pageCount);
        },
        [success](const std::pair<List<RemoteVideoItemDescription>, int>& result) {
            if (success) success(result.first, result.second);
        },
        std::move(failure));
}

// `type` serves twice, as the last path segment and as the "type" parameter SendPost adds.
// `payloads` may be null. The stop-watch and comment posts come through here; reactions call
// SendPost themselves because their path has another shape and may be a DELETE.
void SocialApi::RequestSendResource(FlagSuccess success, const std::string& resourceId, const std::string& type,
                                    std::shared_ptr<Table> payloads, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(resourceId, RESOURCE_ID_EMPTY, failure)) return;
    if (!Q::Require(type, TYPE_EMPTY, failure)) return;
    auto request = CreatePostRequest("v2/resources/" + Q::Segment(resourceId) + "/" + Q::Segment(type));
    SendPost(request, std::move(payloads), resourceId, type, std::move(success), std::move(failure));
}

// The common end of the posts to a resource, working on a request whose path and method are
// already chosen. It does not check the id or the type, so callers must do that first. `success`
// gets the verdict of PostSucceeded, which can be false.
void SocialApi::SendPost(const std::shared_ptr<INetworkingRequest>& request, std::shared_ptr<Table> payloads,
                         const std::string& resourceId, const std::string& type, FlagSuccess success,
                         Failure failure) {
    // A caller with nothing to add may pass null; SetParams still gets a real table.
    if (!payloads) payloads = std::make_shared<Table>();
    // Set before the three parameters below are added, so that handing over the table cannot
    // discard them.
    request->SetParams(payloads);
    request->AddParameter("resourceid", resourceId);
    request->AddParameter("uid", resourceId);
    request->AddParameter("type", type);
    Q::Perform(
        request, Q::PostSucceeded,
        [success](bool succeeded) {
            if (success) success(succeeded);
        },
        std::move(failure));
}

// Extends the caller's table in place and does nothing for a null one. The snapshot keys must not
// be there yet: a repeated "title", "icon" or "source" throws engine::ArgumentException straight
// to the caller, not to `failure`. Add request-specific keys after this call.
void SocialApi::AppendPayloadsWithVideoInfo(const std::string& /*uid*/,
                                            const RemoteVideoItemDescription& videoItemDescription,
                                            const std::optional<VideoStream>& streamListStream,
                                            const PlayingInfo& playingInfo, Table* payloadsToExtend) {
    if (!payloadsToExtend) return;
    // The optional becomes a nullable pointer into the caller's own object, valid for the length
    // of this call; no stream means the stream's keys are not written.
    VideoPayloads::Write(*payloadsToExtend, videoItemDescription, streamListStream ? &*streamListStream : nullptr,
                         playingInfo);
    VideoPayloads::Add(*payloadsToExtend, "source", VerbatimText{videoItemDescription.source});
}

// Builds the snapshot first and leaves the check for an empty resourceId to RequestSendResource,
// which reports it before any request is created. The two extra keys are assigned by index, so
// they would overwrite an existing value where VideoPayloads::Add would throw.
void SocialApi::RequestSendStopWatch(FlagSuccess success, const std::string& resourceId,
                                     const RemoteVideoItemDescription& videoItemDescription,
                                     const std::optional<VideoStream>& streamListStream,
                                     const PlayingInfo& playingInfo, std::int64_t viewTime, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto payloads = std::make_shared<Table>();
    AppendPayloadsWithVideoInfo(resourceId, videoItemDescription, streamListStream, playingInfo, payloads.get());
    (*payloads)["viewtime"] = viewTime;
    (*payloads)["adultContent"] = false;
    RequestSendResource(std::move(success), resourceId, "stop-watch", payloads, std::move(failure));
}

// The account check comes before the id check, so a logged-out caller with an empty id hears about
// the login. An empty message is not rejected here and is sent as it is.
void SocialApi::RequestComposeComment(FlagSuccess success, const std::string& resourceId,
                                      const std::string& messageText, const std::string& emotion,
                                      const RemoteVideoItemDescription& videoItemDescription,
                                      const std::optional<VideoStream>& streamListStream,
                                      const PlayingInfo& playingInfo, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Without an account the server would refuse the comment; the caller hears of it at once.
    if (_networking->Token().empty()) return Q::Fail(failure, NOT_LOGGED_IN);
    auto payloads = std::make_shared<Table>();
    AppendPayloadsWithVideoInfo(resourceId, videoItemDescription, streamListStream, playingInfo, payloads.get());
    (*payloads)["message"] = VerbatimText{messageText};
    // Without an emotion the key is absent, not empty.
    if (!emotion.empty()) (*payloads)["emoji"] = VerbatimText{emotion};
    RequestSendResource(std::move(success), resourceId, "comments", payloads, std::move(failure));
}

// `method` chooses between POST and DELETE, while `isAdd` decides whether the snapshot and the
// emoji go along. The two are independent and not compared with each other, so the caller must
// pass a matching pair.
void SocialApi::RequestActionReaction(FlagSuccess success, RequestMethod method, const std::string& resourceId,
                                      const std::string& emotion, bool isAdd,
                                      const RemoteVideoItemDescription& videoItemDescription,
                                      const std::optional<VideoStream>& streamListStream,
                                      const PlayingInfo& playingInfo, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(resourceId, RESOURCE_ID_EMPTY, failure)) return;
    // The emotion stands where other posts have their type, hence the same error text.
    if (!Q::Require(emotion, TYPE_EMPTY, failure)) return;
    // Other methods are refused before a request exists; otherwise the choice below would treat
    // each of them as a DELETE.
    if (method != RequestMethod::POST && method != RequestMethod::DELETE) {
        std::string name;
        // A value outside the enum may have no name. Catching that exception and printing the
        // number keeps the outcome in `failure` instead of throwing at the caller.
        try {
            name = RequestMethodName(method);
        } catch (const engine::Exception&) {
            name = std::to_string(static_cast<int>(method));
        }
        return Q::Fail(failure, "Error on RequestActionReaction. Invalid request method " + name +
                                    ". You should use POST or DELETE");
    }
    std::string path = "v2/resources/" + Q::Segment(resourceId) + "/type/" + Q::Segment(emotion);
    auto request = method == RequestMethod::POST ? CreatePostRequest(path) : CreateDeleteRequest(path);
    // When `isAdd` is false the table stays empty, yet the request still carries the resourceid,
    // uid and type that SendPost adds.
    auto payloads = std::make_shared<Table>();
    if (isAdd) {
        AppendPayloadsWithVideoInfo(resourceId, videoItemDescription, streamListStream, playingInfo, payloads.get());
        (*payloads)["emoji"] = VerbatimText{emotion};
    }
    // The emotion is passed as the type, so it appears both in the path and in the "type"
    // parameter.
    SendPost(request, payloads, resourceId, emotion, std::move(success), std::move(failure));
}

}  // namespace corvalin
