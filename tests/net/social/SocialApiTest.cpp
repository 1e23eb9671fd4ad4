/*
 * Runs the SocialApi facade against the fixture's test server and checks both ends: the requests
 * the server logged and the callbacks the caller received. A test starts a call with callbacks
 * that write into an Outcome, ticks frames until one of them has run, then compares the outcome
 * with the server's log. The server and its state last for a whole test, so an earlier follow or
 * edit is visible to later calls, and the log has to be cleared before requests are counted. The
 * callbacks hold the Outcome by reference, so it must stay in scope until its call has ended.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/kernel/Exceptions.h"
#include "net/records/FeedItem.h"
#include "net/records/LogHistoryItem.h"
#include "net/records/ResourceItem.h"
#include "net/records/SocialEventItem.h"
#include "net/social/SocialApi.h"
#include "social/profile/ProfileItem.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;
using Params = std::vector<std::pair<std::string, std::string>>;

namespace {

// What one call ended in: how many times each callback ran, and what the success carried.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string failure;
    // Items in the delivered list, or 1 for a single profile; it stays 0 for operations that carry
    // neither.
    std::size_t count = 0;
    // The -1 marks an operation whose callback reports no page count, which keeps it apart from a
    // reported 0 or 1.
    int pageCount = -1;
    std::vector<std::string> ids;
    std::shared_ptr<ProfileItem> profile;
    // The throw comes after the count, so a throwing success still reads as one success and still
    // ends the wait in Finish.
    bool throwing = false;  // the success callback throws after counting
    // Successes and failures together, so a call that ended both ways shows as 2 instead of
    // passing as finished.
    int calls() const { return successes + failures; }
};

// Counts a success; throws afterwards when the outcome asks for a failing caller.
void Succeed(Outcome& outcome) {
    ++outcome.successes;
    if (outcome.throwing) throw engine::InvalidOperationException("the panel is gone");
}

class SocialApiTest : public corvalin::testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // The facade shares the fixture's manager, so the token stored by a login is the one its
        // requests carry and the one the tests compare with.
        api = std::make_shared<SocialApi>(manager);
    }
    // The request log is empty afterwards, so a test can count from zero without clearing it
    // first.
    void LogIn() { LogInAndClear(*api); }
    // Asks the server which account owns the current token. The result is dereferenced at once, so
    // log in before calling this.
    std::string AccountId() { return server().makerApi().AccountOfToken(manager->Token())->id; }

    // The returned callback keeps a reference to the outcome, not a copy. Declare the outcome
    // before the call and let Finish return before it leaves scope.
    SocialApi::Failure Failed(Outcome& outcome) {
        return [&outcome](const std::string& text) {
            ++outcome.failures;
            outcome.failure = text;
        };
    }
    SocialApi::Done Succeeded(Outcome& outcome) {
        return [&outcome] { Succeed(outcome); };
    }
    // Builds a list callback for any record type; only the size and the page count are kept. The
    // template argument has to be named at the call, as in Listed<FeedItem>, because nothing in
    // the parameters reveals it.
    template <typename Item>
    auto Listed(Outcome& outcome) {
        return [&outcome](const std::vector<std::shared_ptr<Item>>& items, int pages) {
            // The values are stored before Succeed, which may throw; after a throw nothing below
            // it would run.
            outcome.count = items.size();
            outcome.pageCount = pages;
            Succeed(outcome);
        };
    }
    SocialApi::ProfilesSuccess Users(Outcome& outcome) {
        return [&outcome](const SocialApi::List<ProfileItem>& users, int pages) {
            outcome.count = users.size();
            outcome.pageCount = pages;
            // Ids are appended in reply order, so a test can compare the sequence as well as the
            // membership.
            for (const auto& user : users) outcome.ids.push_back(user->uid);
            Succeed(outcome);
        };
    }
    SocialApi::ProfileSuccess Profile(Outcome& outcome) {
        return [&outcome](const std::shared_ptr<ProfileItem>& profile) {
            outcome.count = 1;
            // Sharing the pointer keeps the profile alive after the callback returns, so its flags
            // can be checked later.
            outcome.profile = profile;
            Succeed(outcome);
        };
    }
    // Ticks until the call has ended, then a few frames more, so a second outcome would show.
    void Finish(const Outcome& outcome) {
        // A call that does not end is recorded with EXPECT, so the caller's own checks still run
        // and show what the outcome held.
        EXPECT_TRUE(TickUntil([&] { return outcome.calls() > 0; }));
        Frames(3);
    }

    using Start = std::function<void(SocialApi&, Outcome&)>;
    // Every operation of the facade, each one page of a list or one change.
    std::vector<std::pair<std::string, Start>> EveryOperation() {
        // The lambdas take the facade as a parameter, so a test can run the same list on a facade
        // with another base address. The arguments must be ones the server accepts for a logged-in
        // account, because the throwing-success test expects a success from each entry. A new
        // facade operation needs an entry here to be covered by the offline, refused-port and
        // throwing tests.
        return {
            {"profile", [this](SocialApi& a, Outcome& o) { a.RequestProfile(Profile(o), "user-02", "", Failed(o)); }},
            {"relationships",
             [this](SocialApi& a, Outcome& o) {
                 a.RequestUserRelationships("user-02", [&o](const RelationsipInfo&) { Succeed(o); }, Failed(o));
             }},
            {"followers",
             [this](SocialApi& a, Outcome& o) { a.RequestFollowers(Users(o), "me", "", "", "", 0, 5, Failed(o)); }},
            {"following",
             [this](SocialApi& a, Outcome& o) { a.RequestFollowingUsers(Users(o), "7", "", "", "", 0, 5, Failed(o)); }},
            {"buddies",
             [this](SocialApi& a, Outcome& o) { a.RequestBuddies(Users(o), "me", "", "", "", 0, 5, Failed(o)); }},
            {"users", [this](SocialApi& a, Outcome& o) { a.RequestAvailableUsers(Users(o), "", "", "", 0, 5, Failed(o)); }},
            {"friends",
             [this](SocialApi& a, Outcome& o) { a.RequestFriends(Users(o), "user-01", "", "", "", 0, 5, Failed(o)); }},
            {"follow",
             [this](SocialApi& a, Outcome& o) {
                 a.RequestFollow(Succeeded(o), "user-09", FollowRequestKind::Follow, Failed(o));
             }},
            {"top friend",
             [this](SocialApi& a, Outcome& o) {
                 a.RequestMarkTopFriend(Succeeded(o), "user-09", TopFrendRequestKind::Mark, Failed(o));
             }},
            {"update user",
             [this](SocialApi& a, Outcome& o) { a.RequestUpdateUser(Succeeded(o), "me", "u", "f", "l", "t", Failed(o)); }},
            {"feed",
             [this](SocialApi& a, Outcome& o) {
                 a.RequestFeed(Listed<FeedItem>(o), "", std::nullopt, "", "", "", 0, 5, Failed(o));
             }},
            {"events",
             [this](SocialApi& a, Outcome& o) {
                 a.RequestEvents(Listed<SocialEventItem>(o), SocialEventKind::Public, "", "", "", "", 0, 5, Failed(o));
             }},
            {"read event", [this](SocialApi& a, Outcome& o) { a.RequestReadEvent(Succeeded(o), "event-01", Failed(o)); }},
            {"history",
             [this](SocialApi& a, Outcome& o) { a.RequestLogHistory(Listed<LogHistoryItem>(o), "", "", 0, 5, Failed(o)); }},
            {"user reactions",
             [this](SocialApi& a, Outcome& o) {
                 // The success callback comes second here, after the user id, while the list calls
                 // above take it first.
                 a.RequestUserReactions(
                     "user-01", [&o](const std::vector<UserReactionItem>&, int) { Succeed(o); }, std::nullopt, "",
                     "", 0, 5, Failed(o));
             }},
            {"reactions",
             [this](SocialApi& a, Outcome& o) {
                 a.RequestReactions([&o](const SocialApi::List<ResourceItem>&) { Succeed(o); }, "", "", "", 0, 5,
                                    Failed(o));
             }},
        };
    }

    // Made anew for each test by SetUp; the refused-port pass replaces it with a facade on a
    // different manager.
    std::shared_ptr<SocialApi> api;
};

// Table test: a row gives a call, the one request it must produce and what its callback must
// carry. Rows run in order on one server, so the follow and top friend rows come in pairs that
// undo each other, and expected counts rest on the server's data at that point.
TEST_F(SocialApiTest, EveryOperationSendsItsMethodPathKeysAndBearerAndReadsTheReply) {
    LogIn();
    struct Case {
        const char* name;
        Start start;
        const char* method;
        std::string path;
        // Compared as a vector, so order matters: expected pairs are listed in key order, for
        // example filter, page, per_page, sort.
        Params params;
        // The POST rows expect an empty JSON object, while GET, DELETE and PUT expect no body at
        // all.
        std::string body;
        std::size_t count;
        int pageCount;
    };
    const std::string me = AccountId();
    // The page argument counts from zero and is sent plus one: 0 goes out as page=1 and 2 as
    // page=3. A page of -1 or a perPage of 0 leaves its key out, independently of the other.
    const std::vector<Case> cases = {
        {"own profile", [this](SocialApi& a, Outcome& o) { a.RequestProfile(Profile(o), "me", "", Failed(o)); }, "GET",
         "/api/v2/users/me", {}, "", 1, -1},
        {"relationships",
         [this](SocialApi& a, Outcome& o) {
             // This callback gets one record and no list, so count stays 0 and pageCount stays -1,
             // as the row expects.
             a.RequestUserRelationships("user-02", [&o](const RelationsipInfo& info) {
                 Succeed(o);
                 o.ids.push_back(info.Uid);
             }, Failed(o));
         },
         "GET", "/api/users/me/relationships/user-02", {}, "", 0, -1},
        {"own followers: page -1, perPage 0, empty optional keys",
         [this](SocialApi& a, Outcome& o) { a.RequestFollowers(Users(o), "me", "", "", "", -1, 0, Failed(o)); }, "GET",
         "/api/users/me/followers", {}, "", 0, 1},
        {"followers of another user",
         [this](SocialApi& a, Outcome& o) {
             // For another user the call goes to the general user list with a filter. Followers of
             // user-01 are the users whose following holds user-01, so the filter names the
             // opposite relation.
             a.RequestFollowers(Users(o), "user-01", "-username", "", "", 0, 10, Failed(o));
         },
         "GET", "/api/users",
         {{"filter", "following:$in:user-01"}, {"page", "1"}, {"per_page", "10"}, {"sort", "-username"}}, "", 2, 1},
        {"users another user follows, after a filter",
         [this](SocialApi& a, Outcome& o) {
             // The caller's filter stays in front and the relation is joined to it with a comma.
             // Here the relation is followers, the mirror image of the row above.
             a.RequestFollowingUsers(Users(o), "user-01", "", "", "username:viewer2", 0, 1, Failed(o));
         },
         "GET", "/api/users",
         {{"filter", "username:viewer2,followers:$in:user-01"}, {"page", "1"}, {"per_page", "1"}}, "", 1, 1},
        {"buddies whatever the id",
         [this](SocialApi& a, Outcome& o) { a.RequestBuddies(Users(o), "user-03", "", "", "", 2, 5, Failed(o)); },
         "GET", "/api/users/me/buddies", {{"page", "3"}, {"per_page", "5"}}, "", 0, 1},
        {"available users",
         [this](SocialApi& a, Outcome& o) {
             // With page -1 and perPage 3 only per_page is sent, which shows that the two keys are
             // decided separately.
             a.RequestAvailableUsers(Users(o), "", "username", "_id:user-04", -1, 3, Failed(o));
         },
         "GET", "/api/users", {{"fields", "username"}, {"filter", "_id:user-04"}, {"per_page", "3"}}, "", 1, 1},
        {"friends",
         [this](SocialApi& a, Outcome& o) { a.RequestFriends(Users(o), "user-01", "", "", "", 0, 0, Failed(o)); },
         "GET", "/api/users/user-01/friends", {{"page", "1"}}, "", 2, 1},
        {"follow",
         [this](SocialApi& a, Outcome& o) {
             a.RequestFollow(Succeeded(o), "user-09", FollowRequestKind::Follow, Failed(o));
         },
         "POST", "/api/users/user-09/follow", {}, "{}", 0, -1},
        {"unfollow",
         [this](SocialApi& a, Outcome& o) {
             // Following and unfollowing share one path; the kind selects POST or DELETE, and only
             // the POST has a body.
             a.RequestFollow(Succeeded(o), "user-09", FollowRequestKind::Unfollow, Failed(o));
         },
         "DELETE", "/api/users/user-09/follow", {}, "", 0, -1},
        {"mark top friend",
         [this](SocialApi& a, Outcome& o) {
             a.RequestMarkTopFriend(Succeeded(o), "user-02", TopFrendRequestKind::Mark, Failed(o));
         },
         "POST", "/api/users/user-02/topfriend", {}, "{}", 0, -1},
        {"unmark top friend",
         [this](SocialApi& a, Outcome& o) {
             a.RequestMarkTopFriend(Succeeded(o), "user-02", TopFrendRequestKind::Unmark, Failed(o));
         },
         "DELETE", "/api/users/user-02/topfriend", {}, "", 0, -1},
        {"update user: four keys in the path, an empty one too",
         [this](SocialApi& a, Outcome& o) {
             // The empty last name is still sent, unlike the optional list keys, so the request
             // names all four fields. The ampersand in the title must be encoded, or the query
             // would split there and the value would not come back whole.
             a.RequestUpdateUser(Succeeded(o), "me", "new name", "New", "", "Diver & filmer", Failed(o));
         },
         "PUT", "/api/users/me",
         {{"firstname", "New"}, {"lastname", ""}, {"title", "Diver & filmer"}, {"username", "new name"}}, "", 0, -1},
        {"feed, trending absent",
         [this](SocialApi& a, Outcome& o) {
             // Trending has three states: no value leaves the key out, while false and true go out
             // as False and True with a capital. feedV2=true is present in all three feed rows.
             a.RequestFeed(Listed<FeedItem>(o), "", std::nullopt, "", "", "", -1, 0, Failed(o));
         },
         "GET", "/api/v2/feed", {{"feedV2", "true"}}, "", 3, 1},
        {"feed, trending false",
         [this](SocialApi& a, Outcome& o) {
             // Two of the three feed items fit on a page, so the page count is 3 / 2 rounded up,
             // which is 2.
             a.RequestFeed(Listed<FeedItem>(o), "lol,wow", false, "", "title", "-viewCount", 0, 2, Failed(o));
         },
         "GET", "/api/v2/feed",
         {{"feedV2", "true"}, {"fields", "title"}, {"page", "1"}, {"per_page", "2"}, {"reactions", "lol,wow"},
          {"sort", "-viewCount"}, {"trending", "False"}},
         "", 2, 2},
        {"feed, trending true",
         [this](SocialApi& a, Outcome& o) {
             // Page argument 1 asks for the second page of a filtered list that has one page: an
             // empty list is a success, not a failure.
             a.RequestFeed(Listed<FeedItem>(o), "", true, "source:youtube", "", "", 1, 2, Failed(o));
         },
         "GET", "/api/v2/feed",
         {{"feedV2", "true"}, {"filter", "source:youtube"}, {"page", "2"}, {"per_page", "2"}, {"trending", "True"}}, "",
         0, 1},
        {"public events, page 0: the id is not used",
         [this](SocialApi& a, Outcome& o) {
             // The kind selects the path. The id 7 appears nowhere in the request, and
             // skipcache=true is expected here but not in the two other event rows.
             a.RequestEvents(Listed<SocialEventItem>(o), SocialEventKind::Public, "7", "", "", "", 0, 5, Failed(o));
         },
         "GET", "/api/v2/events", {{"page", "1"}, {"per_page", "5"}, {"skipcache", "true"}}, "", 5, 2},
        {"own events of a user, page 1",
         [this](SocialApi& a, Outcome& o) {
             // The user has four events, as the next row shows without paging. With three to a
             // page, the second page holds 4 - 3 = 1 and the page count is 2.
             a.RequestEvents(Listed<SocialEventItem>(o), SocialEventKind::Me, "user-01", "", "", "", 1, 3, Failed(o));
         },
         "GET", "/api/v2/users/user-01/events", {{"page", "2"}, {"per_page", "3"}}, "", 1, 2},
        {"friend events of 7",
         [this](SocialApi& a, Outcome& o) {
             a.RequestEvents(Listed<SocialEventItem>(o), SocialEventKind::Friend, "user-01", "", "", "", -1, 0,
                             Failed(o));
         },
         "GET", "/api/v2/users/user-01/friend-events", {}, "", 4, 1},
        {"read event",
         [this](SocialApi& a, Outcome& o) { a.RequestReadEvent(Succeeded(o), "event-01", Failed(o)); }, "POST",
         "/api/events/event-01/read", {}, "{}", 0, -1},
        {"history without a sort still sends the key",
         [this](SocialApi& a, Outcome& o) {
             a.RequestLogHistory(Listed<LogHistoryItem>(o), "", "", -1, 0, Failed(o));
         },
         "GET", "/api/v2/stop-watches", {{"sort", ""}}, "", 3, 1},
        {"reactions of a user with two names",
         [](SocialApi& a, Outcome& o) {
             // Reaction names are joined with colons into one emoji clause after the user clause.
             // Empty fields and sort keys are still sent by this call. The null failure callback
             // shows that a caller may leave it out.
             a.RequestUserReactions(
                 "user-01",
                 [&o](const std::vector<UserReactionItem>& items, int pages) {
                     // Counting first is fine here because this table never sets throwing, and the
                     // fields are read only after Finish.
                     Succeed(o);
                     o.count = items.size();
                     o.pageCount = pages;
                 },
                 std::vector<std::string>{"lol", "wow"}, "", "", 0, 10, nullptr);
         },
         "GET", "/api/v2/reactions",
         {{"fields", ""}, {"filter", "user._id:user-01,emoji:$in:lol:wow"}, {"page", "1"}, {"per_page", "10"},
          {"sort", ""}},
         "", 1, 1},
        {"reactions of a user, no names",
         [](SocialApi& a, Outcome& o) {
             // An empty list of names adds no emoji clause, so the filter holds just the user and
             // both of the user's reactions match.
             a.RequestUserReactions(
                 "user-01",
                 [&o](const std::vector<UserReactionItem>& items, int pages) {
                     Succeed(o);
                     o.count = items.size();
                     o.pageCount = pages;
                 },
                 std::vector<std::string>{}, "_id", "-created_ts", -1, 0, nullptr);
         },
         "GET", "/api/v2/reactions", {{"fields", "_id"}, {"filter", "user._id:user-01"}, {"sort", "-created_ts"}}, "", 2,
         1},
        {"reactions on resources",
         [this](SocialApi& a, Outcome& o) {
             // Uses the same path as the two rows above, but leaves out the empty keys and reports
             // no page count, hence the -1.
             a.RequestReactions(
                 [&o](const SocialApi::List<ResourceItem>& items) {
                     Succeed(o);
                     o.count = items.size();
                 },
                 "", "", "", -1, 0, Failed(o));
         },
         "GET", "/api/v2/reactions", {}, "", 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's request, so the log holds only what this row sent.
        server().ClearRequests();
        Outcome outcome;
        c.start(*api, outcome);
        Finish(outcome);
        EXPECT_EQ(outcome.successes, 1) << outcome.failure;
        EXPECT_EQ(outcome.failures, 0);
        auto logged = server().requests();
        // ASSERT ends the test when nothing was logged, since the lines below index the first
        // entry. More than one entry means an operation sent an extra request.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].method, c.method);
        EXPECT_EQ(logged[0].path, c.path);
        EXPECT_EQ(logged[0].params, c.params);
        EXPECT_EQ(logged[0].body, c.body);
        EXPECT_EQ(logged[0].Header("Authorization"), "Bearer " + manager->Token());
        EXPECT_EQ(outcome.count, c.count);
        EXPECT_EQ(outcome.pageCount, c.pageCount);
    }
    // An always key with nothing in it still goes out as "key=".
    Outcome history;
    api->RequestLogHistory(Listed<LogHistoryItem>(history), "", "", -1, 0, Failed(history));
    Finish(history);
    // Looks at the raw target, where the equals sign itself is visible, and at the last entry,
    // because the final row's request is still in the log.
    EXPECT_NE(server().requests().back().target.find("sort="), std::string::npos);
    EXPECT_FALSE(me.empty());
}

// Follows one operation through its branches: no token and the own profile each take one request,
// while another user's profile with a token takes two and merges them into one success.
TEST_F(SocialApiTest, ProfileOwnWithoutTokenAndMergedWithRelationships) {
    // Without a session token: one request, the flags as parsed, the bearer header empty.
    server().ScriptReply("GET", "/api/v2/users/user-02",
                         {200, {}, R"({"_id":"user-02","username":"viewer2"})", "application/json"});
    Outcome anonymous;
    api->RequestProfile(Profile(anonymous), "user-02", "", Failed(anonymous));
    Finish(anonymous);
    ASSERT_EQ(anonymous.successes, 1) << anonymous.failure;
    EXPECT_FALSE(anonymous.profile->isRelationshipsReceived);
    EXPECT_FALSE(anonymous.profile->isOwnProfile);
    ASSERT_EQ(server().requests().size(), 1u);
    // "Bearer " with nothing after it (the server's header reader drops the trailing blank).
    EXPECT_EQ(server().requests()[0].Header("Authorization"), "Bearer");
    // Removes the scripted profile so that the requests below are answered from the server's own
    // data.
    server().ClearScriptedReplies();

    LogIn();
    // "me": the own profile, no relationships asked.
    Outcome own;
    api->RequestProfile(Profile(own), "me", "username", Failed(own));
    Finish(own);
    ASSERT_EQ(own.successes, 1) << own.failure;
    EXPECT_EQ(own.profile->uid, AccountId());
    EXPECT_TRUE(own.profile->isOwnProfile);
    EXPECT_FALSE(own.profile->isFollower || own.profile->isFollowing || own.profile->isTopFriend);
    // A second entry here would mean that relationships were requested for the own profile.
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].params, (Params{{"fields", "username"}}));

    // Another user with a token: the profile, then the relationships, merged.
    Outcome follow, mark;
    // Both changes are started before either is awaited, so two calls are under way at once, each
    // with its own outcome.
    api->RequestFollow(Succeeded(follow), "user-02", FollowRequestKind::Follow, Failed(follow));
    api->RequestMarkTopFriend(Succeeded(mark), "user-02", TopFrendRequestKind::Mark, Failed(mark));
    Finish(follow);
    Finish(mark);
    // The log is cleared only after both changes have finished; a late request from one of them
    // would upset the count of two below.
    server().ClearRequests();
    Outcome merged;
    api->RequestProfile(Profile(merged), "user-02", "", Failed(merged));
    Finish(merged);
    ASSERT_EQ(merged.successes, 1) << merged.failure;
    EXPECT_EQ(merged.failures, 0);
    EXPECT_EQ(merged.profile->userName, "viewer2");
    EXPECT_TRUE(merged.profile->isRelationshipsReceived);
    EXPECT_TRUE(merged.profile->isFollowing);
    EXPECT_TRUE(merged.profile->isTopFriend);
    // Only the account follows user-02, not the reverse, so this flag tells the two directions
    // apart after the merge.
    EXPECT_FALSE(merged.profile->isFollower);
    EXPECT_FALSE(merged.profile->isOwnProfile);
    auto logged = server().requests();
    // The order is part of the check: the profile is requested first and the relationships after
    // it.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].path, "/api/v2/users/user-02");
    EXPECT_EQ(logged[1].path, "/api/users/me/relationships/user-02");

    // A failing relationship request drops the profile: only the failure.
    server().ScriptReply("GET", "/api/users/me/relationships/user-02", {500, {}, "broken", "text/plain"});
    Outcome dropped;
    api->RequestProfile(Profile(dropped), "user-02", "", Failed(dropped));
    Finish(dropped);
    EXPECT_EQ(dropped.successes, 0);
    EXPECT_EQ(dropped.failures, 1);
    // Searching backwards from position 0 can only match at the start, so this tests that the text
    // begins with the status code.
    EXPECT_EQ(dropped.failure.rfind("500: ", 0), 0u) << dropped.failure;
}

TEST_F(SocialApiTest, GraphListsReadTheServersStateAndTheOwnListsCountOnePage) {
    LogIn();
    // The "me" branches and the buddies report one page whatever the total says.
    for (const char* path : {"/api/users/me/followers", "/api/users/me/following", "/api/users/me/buddies"}) {
        // A total of 500 at two to a page would make 250 pages, so the expected 1 proves that the
        // header is not used for these lists.
        server().ScriptReply("GET", path, {200, {{"X-Total-Count", "500"}}, R"([{"_id":"a"},{"_id":"b"}])",
                                           "application/json"});
    }
    using Call = std::function<void(Outcome&)>;
    // Both "$me" and "me" select the own list, and buddies ignores the id. A wrong choice would
    // miss the scripted path and not return a and b.
    for (const Call& call : std::vector<Call>{
             [&](Outcome& o) { api->RequestFollowers(Users(o), "$me", "", "", "", 0, 2, Failed(o)); },
             [&](Outcome& o) { api->RequestFollowingUsers(Users(o), "me", "", "", "", 0, 2, Failed(o)); },
             [&](Outcome& o) { api->RequestBuddies(Users(o), "someone", "", "", "", 0, 2, Failed(o)); },
         }) {
        Outcome outcome;
        call(outcome);
        Finish(outcome);
        EXPECT_EQ(outcome.successes, 1) << outcome.failure;
        EXPECT_EQ(outcome.pageCount, 1);
        EXPECT_EQ(outcome.ids, (std::vector<std::string>{"a", "b"}));
    }
    // A list reply that is not an array fails instead of reading as an empty list.
    server().ScriptReply("GET", "/api/users", {200, {}, R"({"_id":"a"})", "application/json", 0, false, 1});
    Outcome notList;
    api->RequestAvailableUsers(Users(notList), "", "", "", 0, 2, Failed(notList));
    Finish(notList);
    EXPECT_EQ(notList.successes, 0);
    EXPECT_EQ(notList.failures, 1);
    EXPECT_NE(notList.failure.find("not a JSON array"), std::string::npos) << notList.failure;
    // The scripted own lists must go too: below, the account's following list has to show real
    // follows instead of a and b.
    server().ClearScriptedReplies();

    // After a follow the other user's followers hold the account, and the account's own list the user.
    auto followersOf = [&](const std::string& id) {
        Outcome outcome;
        // Page -1 and perPage 0 send no paging keys, so a new follower cannot be hidden on a later
        // page.
        api->RequestFollowers(Users(outcome), id, "", "", "", -1, 0, Failed(outcome));
        Finish(outcome);
        EXPECT_EQ(outcome.successes, 1) << outcome.failure;
        return outcome.ids;
    };
    auto holds = [](const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    const std::string me = AccountId();
    // The starting state is checked first; otherwise the follow below could pass without having
    // changed anything.
    EXPECT_FALSE(holds(followersOf("user-04"), me));
    // Follow has to come before Unfollow, since the second pass undoes the first. Both sides of
    // the relation are read after each change.
    for (FollowRequestKind kind : {FollowRequestKind::Follow, FollowRequestKind::Unfollow}) {
        Outcome changed;
        api->RequestFollow(Succeeded(changed), "user-04", kind, Failed(changed));
        Finish(changed);
        ASSERT_EQ(changed.successes, 1) << changed.failure;
        EXPECT_EQ(holds(followersOf("user-04"), me), kind == FollowRequestKind::Follow);
        Outcome following;
        api->RequestFollowingUsers(Users(following), "me", "", "", "", -1, 0, Failed(following));
        Finish(following);
        EXPECT_EQ(holds(following.ids, "user-04"), kind == FollowRequestKind::Follow);
    }
    // The profile edits reach the server.
    Outcome update, own;
    api->RequestUpdateUser(Succeeded(update), me, "reef_fan", "Rita", "Fisch", "Diver", Failed(update));
    Finish(update);
    api->RequestProfile(Profile(own), "me", "", Failed(own));
    Finish(own);
    // Finish accepts a failure as an end too, so the pointer is checked before it is dereferenced.
    ASSERT_TRUE(own.profile);
    EXPECT_EQ(own.profile->userName, "reef_fan");
    EXPECT_EQ(own.profile->lastName, "Fisch");

    // An id is one encoded path segment: it cannot add a step or a query.
    server().ClearRequests();
    Outcome odd;
    api->RequestFriends(Users(odd), "a/b c?x", "", "", "", -1, 0, Failed(odd));
    Finish(odd);
    // No particular result is required for such an id, only that the call ends once. What matters
    // is the target it sent.
    EXPECT_EQ(odd.calls(), 1);
    ASSERT_EQ(server().requests().size(), 1u);
    // Read from the raw target because the encoding is the point: the slash becomes %2F, the space
    // %20 and the question mark %3F.
    EXPECT_EQ(server().requests()[0].target, "/api/users/a%2Fb%20c%3Fx/friends");
}

TEST_F(SocialApiTest, EventsRefuseAnUnknownKindAndReadEventsStayRead) {
    LogIn();
    Outcome outcome;
    // A kind outside the enum is reported by an exception from the call itself, not through the
    // failure callback.
    EXPECT_THROW(api->RequestEvents(Listed<SocialEventItem>(outcome), static_cast<SocialEventKind>(9), "7", "", "", "",
                                    0, 5, Failed(outcome)),
                 engine::ArgumentOutOfRangeException);
    // Gives anything queued before the throw time to show up as a callback or a request.
    Frames(5);
    EXPECT_EQ(outcome.calls(), 0);
    EXPECT_TRUE(server().requests().empty());

    auto readMarks = [&] {
        // Reads the events through the manager instead of the facade, so the read mark is
        // confirmed by a separate request. The result maps event ids to their isRead flag.
        Responce reply = Send(manager->Get("v2/events")->SetAuthType(AuthType::Token));
        std::map<std::string, bool> marks;
        for (const auto& event : reply.JSON().Children()) marks[event["_id"].Value()] = event["isRead"].AsBool();
        return marks;
    };
    EXPECT_FALSE(readMarks()["event-03"]);
    Outcome read;
    api->RequestReadEvent(Succeeded(read), "event-03", Failed(read));
    Finish(read);
    ASSERT_EQ(read.successes, 1) << read.failure;
    EXPECT_TRUE(readMarks()["event-03"]);
    EXPECT_TRUE(readMarks()["event-03"]) << "still read on a later look";
    // Another event stays unread, so the mark applies to the given id and not to the whole list.
    EXPECT_FALSE(readMarks()["event-04"]);
}

// A rejected argument is reported before the call returns, whereas a network failure arrives on a
// later frame. Callers must therefore be ready for the failure callback to run inside the request
// call.
TEST_F(SocialApiTest, ArgumentChecksFailInsideTheCallAndSendNothing) {
    LogIn();
    using Call = std::function<void(Outcome&)>;
    const std::vector<std::pair<Call, std::string>> cases = {
        {[&](Outcome& o) {
             api->RequestUserRelationships("", [&o](const RelationsipInfo&) { Succeed(o); }, Failed(o));
         },
         "field userId must not be empty!"},
        {[&](Outcome& o) { api->RequestReadEvent(Succeeded(o), "", Failed(o)); }, "field eventId must not be empty!"},
        {[&](Outcome& o) {
             api->RequestUserReactions(
                 "", [&o](const std::vector<UserReactionItem>&, int) { Succeed(o); },
                 std::vector<std::string>{"lol"}, "", "", 0, 5, Failed(o));
         },
         "field userId must not be empty!"},
    };
    for (const auto& [call, text] : cases) {
        Outcome outcome;
        call(outcome);
        // Checked before any frame has ticked, which is what proves the failure came from inside
        // the call.
        EXPECT_EQ(outcome.failures, 1) << "inside the call";
        EXPECT_EQ(outcome.failure, text);
        Frames(5);
        // Still one after five frames: the early failure is not followed by a second report.
        EXPECT_EQ(outcome.calls(), 1);
    }
    // A null failure is allowed.
    api->RequestReadEvent(nullptr, "", nullptr);
    Frames(3);
    // The log has not been cleared since the login, so this covers all the rejected calls above at
    // once.
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(SocialApiTest, OfflineAndARefusedPortEndEveryOperationInOneLaterFailure) {
    // The login needs a reachable server, so it comes before the offline switch and the change of
    // address.
    LogIn();
    // Offline runs first on the original facade; the second pass switches offline mode off again
    // and replaces the facade.
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "refused port");
        AppState::SetWorkOffline(offline);
        if (!offline) {
            // The manager takes the base address when it is made.
            ServiceAddresses::ApiBase = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/api/";
            api = std::make_shared<SocialApi>(std::make_shared<NetworkingManager>(configuration, executor, nullptr));
        }
        for (const auto& [name, start] : EveryOperation()) {
            SCOPED_TRACE(name);
            Outcome outcome;
            start(*api, outcome);
            // The failure must wait for a later frame, so a caller can finish its own setup after
            // starting the request.
            EXPECT_EQ(outcome.calls(), 0) << "not inside the call";
            Finish(outcome);
            EXPECT_EQ(outcome.successes, 0);
            EXPECT_EQ(outcome.failures, 1);
            if (offline) {
                EXPECT_EQ(outcome.failure, Responce::Offline().FailureText());
            } else {
                // Status 0 stands for a request that got no HTTP reply, unlike the 500 prefix of
                // an answered one.
                EXPECT_EQ(outcome.failure.rfind("0: ", 0), 0u) << outcome.failure;
            }
        }
    }
}

// An exception from the caller's success callback must stop at the facade: it is written to the
// log, does not escape into the frame loop and does not turn a completed request into a failure.
TEST_F(SocialApiTest, AThrowingSuccessIsLoggedAndNotAFailure) {
    LogIn();
    for (const auto& [name, start] : EveryOperation()) {
        SCOPED_TRACE(name);
        // Cleared for each operation, because the exception text is the same every time and an
        // older line would satisfy the search.
        appLogLines.clear();
        Outcome outcome;
        outcome.throwing = true;
        start(*api, outcome);
        Finish(outcome);
        EXPECT_EQ(outcome.successes, 1) << outcome.failure;
        EXPECT_EQ(outcome.failures, 0);
        bool logged = false;
        for (const auto& line : appLogLines) {
            // Tag and text must be on the same line; other lines may be logged around it.
            logged |= line.tag == "SocialApi" && line.message.find("the panel is gone") != std::string::npos;
        }
        EXPECT_TRUE(logged);
    }
}

}  // namespace
