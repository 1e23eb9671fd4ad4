/*
 * Sends the client's social requests: profiles, user lists, follow relations, feed, events and
 * reactions. A call builds a token-authorised request, adds its parameters and passes it on with a
 * parse function and the caller's callbacks, so results come back through callbacks and not as
 * return values. User lists share one path through RequestUserList, follow and top-friend changes
 * share RequestRelation, and the rewards calls are forwarded to their own API object. Apart from
 * the helpers and forwarders, the Request calls assert the main thread.
 */
#include "net/social/SocialApi.h"

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "net/api/AuthApiProvider.h"
#include "net/api/ZoltApiProvider.h"
#include "net/records/FeedItem.h"
#include "net/records/LogHistoryItem.h"
#include "net/records/RecordReader.h"
#include "net/records/ResourceItem.h"
#include "net/records/SocialEventItem.h"
#include "net/request/NetworkingRequest2.h"
#include "net/social/SocialRequests.h"
#include "social/profile/ProfileItem.h"
#include "social/rewards/BrimtokensAPI.h"
#include "social/rewards/BrimtokensClient.h"

namespace corvalin {
namespace {

using Q = SocialRequests;

// The user lists: the reply must be an array (ProfileItem::ParseItems alone reads anything else as
// an empty list).
SocialApi::List<ProfileItem> ParseUsers(const Responce& reply) {
    RecordReader::RequireArray(reply.JSON(), "The user list");
    return ProfileItem::ParseItems(reply.JSON());
}

}  // namespace

// Members are initialised in the order the class declares them, so _networking has to be declared
// ahead of the objects built from it. The parameter is moved from at the start, which is why the
// rest read the member.
SocialApi::SocialApi(std::shared_ptr<INetworkingManager> networking)
    : _networking(std::move(networking)),
      _authAPI(std::make_shared<AuthApiProvider>(_networking)),
      _zoltAPI(std::make_shared<ZoltApiProvider>(_networking)),
      _brimtokensAPI(std::make_shared<BrimtokensAPI>(_networking)),
      V4(std::make_shared<SocialApiV4>(_networking)) {}

// The five builders differ only in the HTTP method. Requests made in this class come from them, so
// a new call that uses one gets AuthType::Token without setting it itself.
std::shared_ptr<INetworkingRequest> SocialApi::CreateResourceRequest(const std::string& path) const {
    return _networking->Get(path)->SetAuthType(AuthType::Token);
}
std::shared_ptr<INetworkingRequest> SocialApi::CreatePostRequest(const std::string& path) const {
    return _networking->Post(path)->SetAuthType(AuthType::Token);
}
std::shared_ptr<INetworkingRequest> SocialApi::CreatePutRequest(const std::string& path) const {
    return _networking->Put(path)->SetAuthType(AuthType::Token);
}
std::shared_ptr<INetworkingRequest> SocialApi::CreateDeleteRequest(const std::string& path) const {
    return _networking->Delete(path)->SetAuthType(AuthType::Token);
}
std::shared_ptr<INetworkingRequest> SocialApi::CreateHeadRequest(const std::string& path) const {
    return _networking->Head(path)->SetAuthType(AuthType::Token);
}

// --- The rewards programme, forwarded ---

std::shared_ptr<BrimtokensClient> SocialApi::BrimtokensClient() const { return _brimtokensAPI->BrimtokensClient(); }

void SocialApi::RequestOffers(OffersSuccess success, Failure failure, bool all) {
    _brimtokensAPI->RequestOffers(std::move(success), std::move(failure), all);
}

void SocialApi::RequestAvailableCardsToRedeem(VendorsSuccess success, Failure failure) {
    _brimtokensAPI->RequestAvailableCardsToRedeem(std::move(success), std::move(failure));
}

// An overload of the social RequestProfile below, told apart by its parameters: without a user id
// the call asks the rewards API for its own kind of profile.
void SocialApi::RequestProfile(IBrimtokensAPI::ProfileSuccess success, Failure failure) {
    _brimtokensAPI->RequestProfile(std::move(success), std::move(failure));
}

void SocialApi::UpdateProfile(const Parameters& parameters, Result result, Failure failure) {
    _brimtokensAPI->UpdateProfile(parameters, std::move(result), std::move(failure));
}

void SocialApi::RedeemCard(VendorType vendorType, const std::string& vendorId, std::int32_t coins,
                           const std::string& email, Result result, Failure failure, bool confirmed) {
    _brimtokensAPI->RedeemCard(vendorType, vendorId, coins, email, std::move(result), std::move(failure), confirmed);
}

void SocialApi::SwitchOfferForCurrentUser(const std::string& offerId, Result result, std::optional<bool> override,
                                          Failure failure) {
    _brimtokensAPI->SwitchOfferForCurrentUser(offerId, std::move(result), override, std::move(failure));
}

void SocialApi::TrackUserActivity(const std::string& offerId, OfferType offerType,
                                  const std::shared_ptr<const OfferData>& data, Result onSuccess, Failure onFailure) {
    _brimtokensAPI->TrackUserActivity(offerId, offerType, data, std::move(onSuccess), std::move(onFailure));
}

void SocialApi::RequestAvailableCardsForVendor(VendorType vendorType, const std::string& vendorId,
                                               CardsSuccess onSuccess, Failure onFailure) {
    _brimtokensAPI->RequestAvailableCardsForVendor(vendorType, vendorId, std::move(onSuccess), std::move(onFailure));
}

// --- Users and the social graph ---

void SocialApi::RequestProfile(ProfileSuccess success, const std::string& userId, const std::string& fields,
                               Failure failure) {
    // Loads a user and, for somebody else while a token is held, the relationship to them as well.
    // The two requests run one after the other, and success is called after the last one needed. A
    // failed second request therefore goes to failure, and the profile already parsed is not
    // handed over.
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreateResourceRequest("v2/users/" + Q::Segment(userId));
    Q::AddOptional(*request, "fields", fields);
    // failure is copied into the callback as well as passed as the last argument, since either
    // request may need it; moving it could leave one of them empty.
    Q::Perform(
        request, [](const Responce& reply) { return ProfileItem::Parse(reply.JSON()); },
        [this, success, userId, failure](const std::shared_ptr<ProfileItem>& profile) {
            if (userId == "me") {
                profile->isFollower = profile->isFollowing = profile->isTopFriend = false;
                profile->isOwnProfile = true;
            } else if (!_networking->Token().empty()) {
                // The facade lives for the whole run, so `this` outlasts the reply.
                return RequestUserRelationships(
                    userId,
                    [success, profile](const RelationsipInfo& info) {
                        // Filled into the profile already parsed, which the shared pointer keeps
                        // alive until the second reply.
                        profile->isRelationshipsReceived = true;
                        profile->isFollower = info.IsFollower;
                        profile->isFollowing = info.IsFollowed;
                        profile->isTopFriend = info.IsTopFriend;
                        profile->isOwnProfile = false;
                        if (success) success(profile);
                    },
                    failure);
            }
            // Reached for one's own profile and, with no token held, for another user's, whose
            // flags then stay as ProfileItem::Parse left them.
            if (success) success(profile);
        },
        failure);
}

void SocialApi::RequestUserRelationships(const std::string& userId, RelationshipsSuccess success, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(userId, USER_ID_EMPTY, failure)) return;
    // The reply is parsed with the id that was asked for, so userId is captured by value; the
    // caller's string may be gone by the time the reply arrives.
    Q::Perform(
        CreateResourceRequest("users/me/relationships/" + Q::Segment(userId)),
        [userId](const Responce& reply) { return RelationsipInfo::Parse(userId, reply.JSON()); },
        [success](const RelationsipInfo& info) {
            // The caller may leave success out, so it is tested before the call.
            if (success) success(info);
        },
        std::move(failure));
}

// The common route of the user lists: path chooses the list, the rest become parameters. A
// fixedPageCount is reported to success as it is; without one the count is worked out from the
// reply and perPage.
void SocialApi::RequestUserList(const std::string& path, ProfilesSuccess success, const std::string& sort,
                                const std::string& fields, const std::string& filter, int page, int perPage,
                                std::optional<int> fixedPageCount, Failure failure) {
    auto request = CreateResourceRequest(path);
    Q::AddOptional(*request, "fields", fields);
    Q::AddOptional(*request, "sort", sort);
    Q::AddOptional(*request, "filter", filter);
    Q::AddPaging(*request, page, perPage);
    Q::Perform(
        request,
        [perPage, fixedPageCount](const Responce& reply) {
            return std::make_pair(ParseUsers(reply), fixedPageCount ? *fixedPageCount : Q::PageCount(reply, perPage));
        },
        [success](const std::pair<List<ProfileItem>, int>& result) {
            if (success) success(result.first, result.second);
        },
        std::move(failure));
}

// Serves both directions of the follow graph. For the user's own id there is a direct list; for
// another user the general user list is narrowed by a filter clause, and the page count then comes
// from the reply instead of being fixed at 1.
void SocialApi::RequestRelatedUsers(const char* ownPath, const char* clause, ProfilesSuccess success,
                                    const std::string& userId, const std::string& sort, const std::string& fields,
                                    const std::string& filter, int page, int perPage, Failure failure) {
    if (userId == "me" || userId == "$me") {
        return RequestUserList(ownPath, std::move(success), sort, fields, filter, page, perPage, 1,
                               std::move(failure));
    }
    // The clause is added to the caller's filter with a comma between: filter "a:1", clause
    // "following:$in:" and user "42" give "a:1,following:$in:42". An empty filter gives the clause
    // alone, without a leading comma.
    std::string related = (filter.empty() ? "" : filter + ",") + clause + userId;
    RequestAvailableUsers(std::move(success), sort, fields, related, page, perPage, std::move(failure));
}

void SocialApi::RequestFollowers(ProfilesSuccess success, const std::string& userId, const std::string& sort,
                                 const std::string& fields, const std::string& filter, int page, int perPage,
                                 Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // A user's followers are the users whose "following" holds that user.
    RequestRelatedUsers("users/me/followers", "following:$in:", std::move(success), userId, sort, fields, filter,
                        page, perPage, std::move(failure));
}

void SocialApi::RequestFollowingUsers(ProfilesSuccess success, const std::string& userId, const std::string& sort,
                                      const std::string& fields, const std::string& filter, int page, int perPage,
                                      Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // The mirror of RequestFollowers: the users someone follows are those whose "followers" hold
    // that someone, so the path and the clause must change together.
    RequestRelatedUsers("users/me/following", "followers:$in:", std::move(success), userId, sort, fields, filter,
                        page, perPage, std::move(failure));
}

void SocialApi::RequestBuddies(ProfilesSuccess success, const std::string& /*userId*/, const std::string& sort,
                               const std::string& fields, const std::string& filter, int page, int perPage,
                               Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // The path is fixed to the signed-in user, so the user id argument has no effect; success is
    // told one page.
    RequestUserList("users/me/buddies", std::move(success), sort, fields, filter, page, perPage, 1,
                    std::move(failure));
}

void SocialApi::RequestAvailableUsers(ProfilesSuccess success, const std::string& sort, const std::string& fields,
                                      const std::string& filter, int page, int perPage, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // No fixed count is passed, so the number of pages follows the reply. RequestRelatedUsers
    // comes through here too for other users' lists.
    RequestUserList("users", std::move(success), sort, fields, filter, page, perPage, std::nullopt,
                    std::move(failure));
}

void SocialApi::RequestFriends(ProfilesSuccess success, const std::string& userId, const std::string& sort,
                               const std::string& fields, const std::string& filter, int page, int perPage,
                               Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // The user id goes into the path here, so it passes through Segment, and unlike followers
    // there is no separate route for "me".
    RequestUserList("users/" + Q::Segment(userId) + "/friends", std::move(success), sort, fields, filter, page,
                    perPage, std::nullopt, std::move(failure));
}

// Adding and removing a relation use the same path and differ only in the method, POST to add and
// DELETE to remove.
void SocialApi::RequestRelation(const std::string& path, bool add, Done success, Failure failure) {
    // A POST's body is its parameter table: none gives the empty object {}.
    Q::PerformChecked(add ? CreatePostRequest(path) : CreateDeleteRequest(path), std::move(success),
                      std::move(failure));
}

void SocialApi::RequestFollow(Done success, const std::string& userId, FollowRequestKind requestKind,
                              Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Any kind other than Follow removes the relation, so a new enum value would send a DELETE.
    RequestRelation("users/" + Q::Segment(userId) + "/follow", requestKind == FollowRequestKind::Follow,
                    std::move(success), std::move(failure));
}

void SocialApi::RequestMarkTopFriend(Done success, const std::string& userId, TopFrendRequestKind requestKind,
                                     Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    RequestRelation("users/" + Q::Segment(userId) + "/topfriend", requestKind == TopFrendRequestKind::Mark,
                    std::move(success), std::move(failure));
}

void SocialApi::RequestUpdateUser(Done success, const std::string& userId, const std::string& userName,
                                  const std::string& firstName, const std::string& lastName,
                                  const std::string& userDescription, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // The request layer sends no parameters with a PUT, so the four keys travel in the path's query.
    Table values;
    // All four keys are set on each call, an empty text included. Nothing here tells an unchanged
    // field from an emptied one, so a caller changing one field should pass the current values of
    // the others.
    values["username"] = userName;
    values["firstname"] = firstName;
    values["lastname"] = lastName;
    // The description travels under the key "title", not under a name of its own.
    values["title"] = userDescription;
    Q::PerformChecked(CreatePutRequest("users/" + Q::Segment(userId) + NetworkingRequest2::QueryString(values)),
                      std::move(success), std::move(failure));
}

// --- Feed, events, history and reactions ---

void SocialApi::RequestFeed(FeedSuccess success, const std::string& reactions, std::optional<bool> trending,
                            const std::string& filter, const std::string& fields, const std::string& sort, int page,
                            int perPage, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreateResourceRequest("v2/feed");
    Q::AddAlways(*request, "feedV2", "true");
    Q::AddOptional(*request, "fields", fields);
    Q::AddOptional(*request, "sort", sort);
    Q::AddOptional(*request, "filter", filter);
    Q::AddPaging(*request, page, perPage);
    Q::AddOptional(*request, "reactions", reactions);
    // Three states: absent sends no key at all, and the other two send "True" or "False",
    // capitalised unlike the "true" of feedV2.
    if (trending) Q::AddAlways(*request, "trending", *trending ? "True" : "False");
    // The reply's delta is handed to the parser with the JSON, as for events and reactions; the
    // log history is parsed without it.
    Q::PerformPaged(
        request, perPage, [](const Responce& reply) { return FeedItem::ParseItems(reply.JSON(), reply.GetDelta()); },
        std::move(success), std::move(failure));
}

void SocialApi::RequestEvents(EventsSuccess success, SocialEventKind eventKind, const std::string& userId,
                              const std::string& sort, const std::string& fields, const std::string& filter,
                              int page, int perPage, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    std::string path;
    // Only Public leaves userId unused, so an empty one does no harm there.
    switch (eventKind) {
        case SocialEventKind::Public: path = "v2/events"; break;
        case SocialEventKind::Friend: path = "v2/users/" + Q::Segment(userId) + "/friend-events"; break;
        case SocialEventKind::Me: path = "v2/users/" + Q::Segment(userId) + "/events"; break;
        // Thrown straight to the caller before a request exists; failure is not called.
        default: throw engine::ArgumentOutOfRangeException("eventKind");
    }
    auto request = CreateResourceRequest(path);
    Q::AddOptional(*request, "fields", fields);
    Q::AddOptional(*request, "sort", sort);
    Q::AddOptional(*request, "filter", filter);
    Q::AddPaging(*request, page, perPage);
    // The first page is always fresh; later pages may come from the server's cache.
    if (page == 0) Q::AddAlways(*request, "skipcache", "true");
    Q::PerformPaged(
        request, perPage,
        [](const Responce& reply) { return SocialEventItem::ParseItems(reply.JSON(), reply.GetDelta()); },
        std::move(success), std::move(failure));
}

void SocialApi::RequestReadEvent(Done success, const std::string& eventId, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(eventId, EVENT_ID_EMPTY, failure)) return;
    Q::PerformChecked(CreatePostRequest("events/" + Q::Segment(eventId) + "/read"), std::move(success),
                      std::move(failure));
}

void SocialApi::RequestLogHistory(HistorySuccess success, const std::string& sort, const std::string& filter,
                                  int page, int perPage, Failure failure) {
    // There is no user id argument; apart from the filter, only the token tells the server whose
    // history is meant.
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreateResourceRequest("v2/stop-watches");
    Q::AddAlways(*request, "sort", sort);
    Q::AddOptional(*request, "filter", filter);
    Q::AddPaging(*request, page, perPage);
    Q::PerformPaged(
        request, perPage, [](const Responce& reply) { return LogHistoryItem::ParseItems(reply.JSON()); },
        std::move(success), std::move(failure));
}

void SocialApi::RequestUserReactions(const std::string& userId, UserReactionsSuccess success,
                                     const std::optional<std::vector<std::string>>& emojiFilter,
                                     const std::string& fields, const std::string& sort, int page, int perPage,
                                     Failure failure) {
    // Lists one user's reactions. The filter is built here and the caller can only narrow it by
    // emoji, so the user clause is always present; RequestReactions reads the same path with
    // whatever filter the caller gives.
    ENGINE_ASSERT_MAIN_THREAD();
    if (!Q::Require(userId, USER_ID_EMPTY, failure)) return;
    std::string filter = "user._id:" + userId;
    // An absent list and an empty one mean the same, no emoji clause, as a clause with nothing
    // after "$in:" would name no value.
    if (emojiFilter && !emojiFilter->empty()) {
        filter += ",emoji:$in:";
        // Values are parted by colons, with none before the first: user "42" with "a" and "b"
        // gives "user._id:42,emoji:$in:a:b".
        for (std::size_t i = 0; i < emojiFilter->size(); ++i) filter += (i ? ":" : "") + (*emojiFilter)[i];
    }
    auto request = CreateResourceRequest("v2/reactions");
    Q::AddAlways(*request, "filter", filter);
    Q::AddAlways(*request, "fields", fields);
    Q::AddAlways(*request, "sort", sort);
    Q::AddPaging(*request, page, perPage);
    Q::PerformPaged(
        request, perPage,
        [](const Responce& reply) { return UserReactionItem::ParseItems(reply.JSON(), reply.GetDelta()); },
        std::move(success), std::move(failure));
}

void SocialApi::RequestReactions(ReactionsSuccess success, const std::string& sort, const std::string& fields,
                                 const std::string& filter, int page, int perPage, Failure failure) {
    // Unlike RequestUserReactions this hands over the items alone, without a page count, which is
    // why it uses Perform with its own callback. A caller paging through has to notice the end
    // from the lists it receives.
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreateResourceRequest("v2/reactions");
    Q::AddOptional(*request, "fields", fields);
    Q::AddOptional(*request, "sort", sort);
    Q::AddOptional(*request, "filter", filter);
    Q::AddPaging(*request, page, perPage);
    Q::Perform(
        request, [](const Responce& reply) { return ResourceItem::ParseReactions(reply.JSON(), reply.GetDelta()); },
        [success](const List<ResourceItem>& reactions) {
            if (success) success(reactions);
        },
        std::move(failure));
}

}  // namespace corvalin
