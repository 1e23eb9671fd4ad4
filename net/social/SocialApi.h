// The object screens call for the maker's REST API: built once at start-up on the networking
// manager and kept for the run. It sends the social requests itself (profiles and the social graph,
// the feed, the event streams, the watch history, reactions), re-exposes the account, catalogue and
// rewards clients it builds by forwarding their calls unchanged, and holds the fourth-generation
// facade in `V4`. Its own operations keep no state between calls: no cache, no queue, no record of
// requests in flight (the rewards client keeps the local rewards state, see BrimtokensAPI).
//
// Main thread only. Every own operation returns at once and later, on the main thread, calls
// exactly one of `success` and `failure` (either may be empty), with these exceptions: an argument
// check that fails calls `failure` inside the call and sends nothing; `RequestEvents` with a kind
// outside SocialEventKind throws to the caller and sends nothing. The reply is parsed inside the
// request layer's check, so a failing status, the offline reply and a reply of the wrong shape (a
// list reply that is not a JSON array) reach `failure`; `success` runs after the check, and a throw
// from it is logged (tag "SocialApi"), never turned into a `failure` call as well. A screen closed
// while its request runs still gets its callback.
//
// Texts that are empty count as absent: the *optional* keys are then not sent; the *always* keys
// are sent with nothing after "=". Pages are counted from 0 here and from 1 on the wire: "page" is
// page + 1, sent only for page 0 or more; "per_page" only above 0. The page count of a list is
// "X-Total-Count" over perPage rounded up (1 for perPage 0 or less, or without the header).
// Ids go into paths as encoded segments.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/player/VideoStream.h"
#include "net/api/IAuthAPI.h"
#include "net/api/IZoltAPI.h"
#include "net/api/SocialApiV4.h"
#include "net/records/RelationsipInfo.h"
#include "net/records/UserReactionItem.h"
#include "net/request/INetworkingManager.h"
#include "net/social/PlayingInfo.h"
#include "social/rewards/IBrimtokensAPI.h"

namespace corvalin {

class BookmarkItem;
class CommentModel;
class FeedItem;
class LogHistoryItem;
class ProfileItem;
class RemoteVideoItemDescription;
class ResourceItem;
class SocialEventItem;
class SummaryReactionItem;
class TimelineIntervalItem;

enum class FollowRequestKind : std::int32_t { Follow = 0, Unfollow = 1 };
enum class TopFrendRequestKind : std::int32_t { Mark = 0, Unmark = 1 };
// The event stream of RequestEvents.
enum class SocialEventKind : std::int32_t { Public = 0, Friend = 1, Me = 2 };

class BrimtokensAPI;

class SocialApi : public IAuthAPI, public IZoltAPI, public IBrimtokensAPI {
public:
    static constexpr const char* TAG = "SocialApi";
    static constexpr const char* EVENT_ID_EMPTY = "field eventId must not be empty!";
    static constexpr const char* USER_ID_EMPTY = "field userId must not be empty!";
    static constexpr const char* RESOURCE_ID_EMPTY = "field resourceId must not be empty!";
    static constexpr const char* TYPE_EMPTY = "field type must not be empty!";
    static constexpr const char* PER_PAGE_NOT_POSITIVE = "field perPage must be positive";
    static constexpr const char* NOT_LOGGED_IN = "not logged in";

    template <typename T>
    using List = std::vector<std::shared_ptr<T>>;
    using Failure = std::function<void(const std::string& failure)>;
    using Done = std::function<void()>;
    using ProfileSuccess = std::function<void(const std::shared_ptr<ProfileItem>& profile)>;
    using RelationshipsSuccess = std::function<void(const RelationsipInfo& info)>;
    using ProfilesSuccess = std::function<void(const List<ProfileItem>& users, int pageCount)>;
    using FeedSuccess = std::function<void(const List<FeedItem>& items, int pageCount)>;
    using EventsSuccess = std::function<void(const List<SocialEventItem>& events, int pageCount)>;
    using HistorySuccess = std::function<void(const List<LogHistoryItem>& entries, int pageCount)>;
    using UserReactionsSuccess = std::function<void(const std::vector<UserReactionItem>& reactions, int pageCount)>;
    using ReactionsSuccess = std::function<void(const List<ResourceItem>& reactions)>;
    using ResourceSuccess = std::function<void(const std::shared_ptr<ResourceItem>& resource)>;
    using ResourcesSuccess = std::function<void(const List<ResourceItem>& resources)>;
    using CommentsSuccess = std::function<void(const List<CommentModel>& comments, std::int64_t pageCount)>;
    using TimelineSuccess = std::function<void(const List<TimelineIntervalItem>& intervals)>;
    using SummarySuccess = std::function<void(const List<SummaryReactionItem>& summary)>;
    using RecommendationsSuccess =
        std::function<void(const List<RemoteVideoItemDescription>& items, int pageCount)>;
    using FlagSuccess = std::function<void(bool flag)>;
    using BookmarksSuccess = std::function<void(const List<BookmarkItem>& bookmarks, int pageCount)>;
    using TextsSuccess = std::function<void(const std::vector<std::string>& texts)>;

    // Builds, in this order, the account client, the catalogue client, the rewards client and the
    // fourth-generation facade on `networking`, which is also read for the session token.
    explicit SocialApi(std::shared_ptr<INetworkingManager> networking);

    // IAuthAPI and IZoltAPI: forwarded unchanged.
    engine::Promise<LoginUserResponse> CorvalinLoginUser(const std::string& credentials) override {
        return _authAPI->CorvalinLoginUser(credentials);
    }
    engine::Promise<RegisterUserResponse> CorvalinRegisterUser() override { return _authAPI->CorvalinRegisterUser(); }
    engine::Promise<std::string> LinkFacebookUser(const std::string& facebookToken) override {
        return _authAPI->LinkFacebookUser(facebookToken);
    }
    engine::Promise<ProfileResponse> RequestMyProfileWithProvider(const std::string& provider) override {
        return _authAPI->RequestMyProfileWithProvider(provider);
    }
    void RequestZolt(int page, int perPage, const std::string& filter, SuccessCallback onSuccess,
                     const std::optional<std::vector<std::string>>& reactions, const std::string& sort,
                     FailureCallback onFailure, bool isTrending) override {
        _zoltAPI->RequestZolt(page, perPage, filter, std::move(onSuccess), reactions, sort, std::move(onFailure),
                              isTrending);
    }
    engine::Promise<Resources> RequestSourceDeck(const std::string& sourceName, int page, int perPage,
                                                 const std::string& filter,
                                                 const std::optional<std::vector<std::string>>& reactions,
                                                 const std::string& sort, bool isTrending) override {
        return _zoltAPI->RequestSourceDeck(sourceName, page, perPage, filter, reactions, sort, isTrending);
    }

    // IBrimtokensAPI: forwarded unchanged to the rewards client (its own contract holds).
    std::shared_ptr<corvalin::BrimtokensClient> BrimtokensClient() const override;
    void RequestOffers(OffersSuccess success, Failure failure, bool all) override;
    void RequestAvailableCardsToRedeem(VendorsSuccess success, Failure failure) override;
    void RequestProfile(IBrimtokensAPI::ProfileSuccess success, Failure failure) override;
    void UpdateProfile(const Parameters& parameters, Result result, Failure failure) override;
    void RedeemCard(VendorType vendorType, const std::string& vendorId, std::int32_t coins, const std::string& email,
                    Result result, Failure failure, bool confirmed) override;
    void SwitchOfferForCurrentUser(const std::string& offerId, Result result, std::optional<bool> override,
                                   Failure failure) override;
    void TrackUserActivity(const std::string& offerId, OfferType offerType,
                           const std::shared_ptr<const OfferData>& data, Result onSuccess,
                           Failure onFailure) override;
    void RequestAvailableCardsForVendor(VendorType vendorType, const std::string& vendorId, CardsSuccess onSuccess,
                                        Failure onFailure) override;

    // --- Users and the social graph ---

    // GET "v2/users/ID" ("fields" optional). For exactly "me" the profile is the own one, with the
    // three relationship flags false. For another user with a session token the relationships
    // follow as a second request and are merged in (isRelationshipsReceived true); when that
    // request fails only `failure` runs and the profile is dropped. Without a token the profile
    // comes as parsed.
    void RequestProfile(ProfileSuccess success, const std::string& userId, const std::string& fields,
                        Failure failure);
    // GET "users/me/relationships/ID". An empty id fails at once.
    void RequestUserRelationships(const std::string& userId, RelationshipsSuccess success, Failure failure);
    // "me" or "$me": GET "users/me/followers", page count 1. Another id: the users whose
    // "following" holds it (RequestAvailableUsers with "following:$in:ID" after the filter and ",").
    void RequestFollowers(ProfilesSuccess success, const std::string& userId, const std::string& sort,
                          const std::string& fields, const std::string& filter, int page, int perPage,
                          Failure failure);
    // As RequestFollowers with "users/me/following" and the users whose "followers" hold the id.
    void RequestFollowingUsers(ProfilesSuccess success, const std::string& userId, const std::string& sort,
                               const std::string& fields, const std::string& filter, int page, int perPage,
                               Failure failure);
    // Always GET "users/me/buddies", whatever `userId` holds; page count 1.
    void RequestBuddies(ProfilesSuccess success, const std::string& userId, const std::string& sort,
                        const std::string& fields, const std::string& filter, int page, int perPage,
                        Failure failure);
    // GET "users".
    void RequestAvailableUsers(ProfilesSuccess success, const std::string& sort, const std::string& fields,
                               const std::string& filter, int page, int perPage, Failure failure);
    // GET "users/ID/friends".
    void RequestFriends(ProfilesSuccess success, const std::string& userId, const std::string& sort,
                        const std::string& fields, const std::string& filter, int page, int perPage,
                        Failure failure);
    // "users/ID/follow": POST {} for Follow, a body-less DELETE for any other kind.
    void RequestFollow(Done success, const std::string& userId, FollowRequestKind requestKind, Failure failure);
    // "users/ID/topfriend": POST {} for Mark, a body-less DELETE for any other kind.
    void RequestMarkTopFriend(Done success, const std::string& userId, TopFrendRequestKind requestKind,
                              Failure failure);
    // PUT "users/ID" with "username", "firstname", "lastname" and "title" (each always) as the
    // encoded query of the path: a PUT carries no parameters of its own.
    void RequestUpdateUser(Done success, const std::string& userId, const std::string& userName,
                           const std::string& firstName, const std::string& lastName,
                           const std::string& userDescription, Failure failure);

    // --- Feed, events, history and reactions ---

    // GET "v2/feed": "feedV2"="true"; "fields", "sort", "filter" optional; paging; "reactions"
    // optional, as given; "trending" "True"/"False" only when `trending` has a value.
    void RequestFeed(FeedSuccess success, const std::string& reactions, std::optional<bool> trending,
                     const std::string& filter, const std::string& fields, const std::string& sort, int page,
                     int perPage, Failure failure);
    // GET "v2/events" (Public, the id unused), "v2/users/ID/friend-events" (Friend) or
    // "v2/users/ID/events" (Me); "skipcache"="true" on page 0 only. A kind outside the three
    // throws engine::ArgumentOutOfRangeException naming "eventKind" before anything is sent.
    void RequestEvents(EventsSuccess success, SocialEventKind eventKind, const std::string& userId,
                       const std::string& sort, const std::string& fields, const std::string& filter, int page,
                       int perPage, Failure failure);
    // POST "events/ID/read" {}. An empty id fails at once.
    void RequestReadEvent(Done success, const std::string& eventId, Failure failure);
    // GET "v2/stop-watches": "sort" always, "filter" optional; entries without a clock difference.
    void RequestLogHistory(HistorySuccess success, const std::string& sort, const std::string& filter, int page,
                           int perPage, Failure failure);
    // GET "v2/reactions" with the filter "user._id:ID" (+ ",emoji:$in:" and the names joined by ":"
    // when there are any), "fields" and "sort", all three always. An empty id fails at once.
    void RequestUserReactions(const std::string& userId, UserReactionsSuccess success,
                              const std::optional<std::vector<std::string>>& emojiFilter, const std::string& fields,
                              const std::string& sort, int page, int perPage, Failure failure);
    // GET "v2/reactions" ("fields", "sort", "filter" optional): resource records with their
    // reaction type; no page count.
    void RequestReactions(ReactionsSuccess success, const std::string& sort, const std::string& fields,
                          const std::string& filter, int page, int perPage, Failure failure);

    // --- Resources, comments and posts (the posts carry the playing video's snapshot) ---

    // GET "v2/resources/ID" (the id is not checked).
    void RequestResource(const std::string& id, ResourceSuccess success, Failure failure);
    // GET "v2/resources": "q" (trimmed, absent when blank), "fields", "sort", "filter"; no page count.
    void RequestResources(ResourcesSuccess success, const std::string& query, const std::string& sort,
                          const std::string& fields, const std::string& filter, int page, int perPage,
                          Failure failure);
    // GET "v2/resources/ID/comments", keys as RequestResources; the page count as a 64-bit number.
    void RequestComments(CommentsSuccess success, const std::string& resourceId, const std::string& query,
                         const std::string& sort, const std::string& fields, const std::string& filter, int page,
                         int perPage, Failure failure);
    // GET "v2/resources/ID/comments/timeline", with "interval" (ms of the video) always.
    void RequestCommentsTimeline(TimelineSuccess success, const std::string& resourceId, int interval,
                                 const std::string& query, const std::string& sort, const std::string& fields,
                                 const std::string& filter, int page, int perPage, Failure failure);
    // GET "v2/resources/ID/summary".
    void RequestReactionsSummary(SummarySuccess success, const std::string& resourceId, const std::string& sort,
                                 const std::string& fields, const std::string& filter, int page, int perPage,
                                 Failure failure);
    // GET "v2/recommendations" ("type"="resources", "number" above 0, "currentVideoId", "fields"),
    // one list paged here: at most min("X-Total-Count" or numberToRecommend, perPage) items from
    // page × perPage on, and ceil(length / perPage) pages. perPage below 1 fails at once.
    void RequestRecommendations(RecommendationsSuccess success, const std::string& resourceId,
                                int numberToRecommend, const std::string& fields, int page, int perPage,
                                Failure failure);
    // POST "v2/resources/ID/TYPE" with the caller's table itself as the body (it belongs to the
    // request from now on), plus "resourceid", "uid" and "type" where absent. The flag: "success"
    // is JSON true or "result" is "success" in any case.
    void RequestSendResource(FlagSuccess success, const std::string& resourceId, const std::string& type,
                             std::shared_ptr<Table> payloads, Failure failure);
    // "title", "icon", "source" of the item (verbatim texts), the snapshot, and the stream's quality
    // and size when given; nothing for a null table. `uid` is not used. A key the table holds
    // already throws engine::ArgumentException.
    static void AppendPayloadsWithVideoInfo(const std::string& uid, const RemoteVideoItemDescription& videoItemDescription,
                                            const std::optional<VideoStream>& streamListStream,
                                            const PlayingInfo& playingInfo, Table* payloadsToExtend);
    // The view-time report: the video's payloads, "viewtime" (ms) and "adultContent" false, posted
    // as "stop-watch".
    void RequestSendStopWatch(FlagSuccess success, const std::string& resourceId,
                              const RemoteVideoItemDescription& videoItemDescription,
                              const std::optional<VideoStream>& streamListStream, const PlayingInfo& playingInfo,
                              std::int64_t viewTime, Failure failure);
    // The video's payloads, "message" and "emoji" (when not empty), posted as "comments". Without a
    // session token `failure` gets "not logged in" at once and nothing is sent.
    void RequestComposeComment(FlagSuccess success, const std::string& resourceId, const std::string& messageText,
                               const std::string& emotion, const RemoteVideoItemDescription& videoItemDescription,
                               const std::optional<VideoStream>& streamListStream, const PlayingInfo& playingInfo,
                               Failure failure);
    // POST (isAdd: the video's payloads and "emoji") or a body-less DELETE on
    // "v2/resources/ID/type/EMOTION"; another method fails at once with the invalid-method text.
    void RequestActionReaction(FlagSuccess success, RequestMethod method, const std::string& resourceId,
                               const std::string& emotion, bool isAdd,
                               const RemoteVideoItemDescription& videoItemDescription,
                               const std::optional<VideoStream>& streamListStream, const PlayingInfo& playingInfo,
                               Failure failure);

    // --- Bookmarks, VR application ids, feedback and the inbox ---

    // HEAD "bookmarks" ("type"="resource", "id"): 200 true, 404 false; any other reply (no status
    // and the offline reply included) gives `failure` with the transport's error text, or "".
    void RequestCheckBookmark(FlagSuccess success, const std::string& resourceId, Failure failure);
    // POST "bookmarks?type=resource&id=ID" (the id encoded as a query value) with the video's
    // payloads; the flag as RequestSendResource reads it.
    void RequestAddBookmark(FlagSuccess success, const std::string& resourceId,
                            const RemoteVideoItemDescription& videoItemDescription,
                            const std::optional<VideoStream>& streamListStream, const PlayingInfo& playingInfo,
                            Failure failure);
    // DELETE "v2/bookmarks?type=resource&id=ID"; true whenever the reply passes the check.
    void RequestRemoveBookmark(FlagSuccess success, const std::string& resourceId, Failure failure);
    // GET "v2/bookmarks" with "type"="resource" always.
    void RequestBookmarks(BookmarksSuccess success, const std::string& fields, const std::string& sort,
                          const std::string& filter, int page, int perPage, Failure failure);
    // GET "googleplay/ids": the non-empty texts of the reply array; a reply that is not an array fails.
    void RequestVRApplications(TextsSuccess success, Failure failure);
    // POST "feedbacks/application": "message" (verbatim) when not empty, "rating" when 0 or more.
    void RequestFeedback(Done success, const std::string& message, int rating, Failure failure);
    // POST "inbox" with "type" and "payload" (verbatim, so an event's JSON keeps its commas). Fire
    // and forget: a failure is neither reported nor retried; offline nothing is sent.
    void RequestInbox(const std::string& payload, const std::string& type);

private:
    std::shared_ptr<INetworkingRequest> CreateResourceRequest(const std::string& path) const;
    std::shared_ptr<INetworkingRequest> CreatePostRequest(const std::string& path) const;
    std::shared_ptr<INetworkingRequest> CreatePutRequest(const std::string& path) const;
    std::shared_ptr<INetworkingRequest> CreateDeleteRequest(const std::string& path) const;
    std::shared_ptr<INetworkingRequest> CreateHeadRequest(const std::string& path) const;

    // GET of a user list with "fields", "sort", "filter" optional and the paging; `fixedPageCount`
    // replaces the reply's count when given.
    void RequestUserList(const std::string& path, ProfilesSuccess success, const std::string& sort,
                         const std::string& fields, const std::string& filter, int page, int perPage,
                         std::optional<int> fixedPageCount, Failure failure);
    // The "me" branch or the filtered users list of RequestFollowers / RequestFollowingUsers.
    void RequestRelatedUsers(const char* ownPath, const char* clause, ProfilesSuccess success,
                             const std::string& userId, const std::string& sort, const std::string& fields,
                             const std::string& filter, int page, int perPage, Failure failure);
    // POST {} or DELETE on the path; the reply only passes the check.
    void RequestRelation(const std::string& path, bool add, Done success, Failure failure);
    // The table becomes the request's body, with "resourceid", "uid" and "type" where absent; the
    // reply's flag goes to `success`.
    static void SendPost(const std::shared_ptr<INetworkingRequest>& request, std::shared_ptr<Table> payloads,
                         const std::string& resourceId, const std::string& type, FlagSuccess success,
                         Failure failure);

    // Declared in the order of construction.
    const std::shared_ptr<INetworkingManager> _networking;
    const std::shared_ptr<IAuthAPI> _authAPI;
    const std::shared_ptr<IZoltAPI> _zoltAPI;
    const std::shared_ptr<BrimtokensAPI> _brimtokensAPI;

public:
    // The decks and users facade on the same networking manager.
    const std::shared_ptr<SocialApiV4> V4;
};

}  // namespace corvalin
