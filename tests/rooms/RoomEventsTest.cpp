// Room events reaching the listeners with their authors' profiles, over the API stand-in's "users"
// route with scripted replies queued in front of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "net/social/SocialApi.h"
#include "rooms/events/RoomEvents.h"
#include "rooms/model/RoomsConstants.h"
#include "tests/net/ApiTestFixture.h"

namespace corvalin {
namespace {

using messaging::RoomEvent;

// Builds an event with at most one case set; a kind other than join, part or raw leaves the event
// without a case. An empty author leaves the author message unset rather than storing an empty id,
// so Event("", kJoinEvent) is a join that names nobody.
RoomEvent Event(const std::string& author, int kind, std::int64_t timestamp = 0) {
    RoomEvent event;
    event.set_timestamp(timestamp);
    if (!author.empty()) event.mutable_author()->set_userid(author);
    // Calling the mutable accessor is enough to select the case; the empty submessage needs no
    // fields of its own.
    if (kind == RoomEvent::kJoinEvent) event.mutable_joinevent();
    if (kind == RoomEvent::kPartEvent) event.mutable_partevent();
    if (kind == RoomEvent::kRawEvent) event.mutable_rawevent()->set_rawmessage("payload");
    return event;
}

// Fixture that logs in, puts a SocialApi in the container and only then builds the dispatcher
// under test. Its join and leave listeners write one line each into raised, in the order of
// delivery, so a test can compare order as well as content.
class RoomEventsTest : public testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        ASSERT_TRUE(Settle(manager->Login()));
        Container::RegisterInstance<SocialApi>(std::make_shared<SocialApi>(manager));
        events = std::make_unique<RoomEvents>();
        events->OnJoinMember.Add([this](const RoomEvents::Profile& p) { raised.push_back("join " + Describe(p)); });
        events->OnLeaveMember.Add([this](const RoomEvents::Profile& p) { raised.push_back("leave " + Describe(p)); });
        // Forgets the login's traffic, so that request counts and requests().at(0) refer to what
        // the test itself sent.
        server().ClearRequests();
    }
    // Gives "user-11 Bob" for a profile with a first name and the bare "user-11" for one without,
    // so a listener handed an incomplete profile shows up in the compared text.
    static std::string Describe(const RoomEvents::Profile& profile) {
        return profile->uid + (profile->firstName.empty() ? "" : " " + profile->firstName);
    }
    // Queues one reply of the users route.
    static void Reply(const std::string& body, int status = 200) {
        server().ScriptReply("GET", "/api/users", {status, {}, body, "application/json", 0, false, 1});
    }
    // Counts by path alone, over a copy of the server's list; the id that was asked for plays no
    // part.
    static std::size_t UserRequests() {
        const auto all = server().requests();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](const auto& r) {
            return r.path == "/api/users";
        }));
    }
    // True once `count` lookups have reached the server and every reply has been taken in.
    static std::function<bool()> Answered(std::size_t count) {
        // The count is compared for equality, so one lookup too many makes the wait fail instead
        // of passing. The transport check is needed because a request can be on the server's list
        // before the client has handled the reply.
        return [count] { return UserRequests() == count && engine::WebTransport::activeCount() == 0; };
    }
    // Stores `id` in the cache through one lookup.
    void Cache(const std::string& id) {
        // A failing ASSERT leaves only this helper, not the calling test, which would go on with
        // an empty cache.
        auto lookup = events->userCache().GetUser(id);
        ASSERT_TRUE(Settle(lookup));
        // Drops the request made for filling the cache, so a later count of 0 proves that the
        // cache answered.
        server().ClearRequests();
    }
    // Searches all lines gathered so far under the dispatcher's tag. Callers that repeat a check
    // must clear appLogLines first, or an earlier line would satisfy it.
    bool Dropped(const std::string& text) const {
        return std::any_of(appLogLines.begin(), appLogLines.end(), [&](const AppLogLine& line) {
            return line.tag == RoomEvents::LOG_TAG && line.message.find(text) != std::string::npos;
        });
    }

    std::unique_ptr<RoomEvents> events;
    std::vector<std::string> raised;
};

TEST_F(RoomEventsTest, AnEventWaitsForItsAuthorSoACachedOneOvertakes) {
    events->OnEvent(RoomEvent());
    // A few frames give a wrongly started lookup the time to reach the server before the count is
    // read.
    Frames(5);
    EXPECT_EQ(UserRequests(), 0u) << "no case: no lookup";

    Cache("user-11");
    events->OnEvent(Event("user-11", RoomEvent::kJoinEvent));
    EXPECT_EQ(raised, std::vector<std::string>{"join user-11 Bob"}) << "delivered before OnEvent returns";
    EXPECT_EQ(UserRequests(), 0u);

    raised.clear();
    // user-10 is not cached, so this join waits for its lookup, while the later part of user-11 is
    // delivered inside its own OnEvent call. Order of delivery is thus kept only as far as the
    // profiles are at hand.
    events->OnEvent(Event("user-10", RoomEvent::kJoinEvent));
    events->OnEvent(Event("user-11", RoomEvent::kPartEvent));
    EXPECT_EQ(raised, std::vector<std::string>{"leave user-11 Bob"});
    ASSERT_TRUE(TickUntil([&] { return raised.size() == 2; }));
    EXPECT_EQ(raised[1], "join user-10 Alice");
    // The first request is the lookup of user-10: Cache cleared the list and user-11 caused no
    // request.
    const auto request = server().requests().at(0);
    EXPECT_EQ(request.params, (std::vector<std::pair<std::string, std::string>>{
                                  {"fields", "email,username,firstName,lastName"}, {"filter", "_id:user-10"}}))
        << "neither paging parameter is sent";
}

// The second event arrives while the first lookup of the same author is still open. Two replies
// with different first names tell the outcomes apart: a merged lookup would send one request and
// give both events the same name.
TEST_F(RoomEventsTest, LookupsAreNotMergedAndEachEventTakesItsOwnReply) {
    Reply(R"([{"_id":"user-10","firstName":"One"}])");
    Reply(R"([{"_id":"user-10","firstName":"Two"}])");
    events->OnEvent(Event("user-10", RoomEvent::kJoinEvent));
    events->OnEvent(Event("user-10", RoomEvent::kPartEvent));
    ASSERT_TRUE(TickUntil([&] { return raised.size() == 2; }));
    EXPECT_EQ(UserRequests(), 2u);
    // Sorting removes the order of arrival, which is free here. "join" sorts before "leave", so
    // only the pairing of event and name is left to compare.
    std::sort(raised.begin(), raised.end());
    // Which request the server answered first decides which reply each event got.
    const bool inOrder = raised == std::vector<std::string>{"join user-10 One", "leave user-10 Two"};
    const bool crossed = raised == std::vector<std::string>{"join user-10 Two", "leave user-10 One"};
    EXPECT_TRUE(inOrder || crossed) << raised[0] << " / " << raised[1];
}

TEST_F(RoomEventsTest, ARawEventStoresItsAuthorAndRaisesNothing) {
    // One counter serves the text, cursor and video listeners, since none of them may fire; joins
    // and parts would appear in raised.
    int otherListeners = 0;
    events->OnTextMessage.Add([&](const RoomEvents::Profile&, const std::string&) { ++otherListeners; });
    events->OnCursorEvent.Add([&](const RoomEvents::Profile&, const messaging::CursorMessage&) { ++otherListeners; });
    events->OnVideoStateEvent.Add([&](const messaging::VideoStateMessage&) { ++otherListeners; });
    events->OnEvent(Event("user-11", RoomEvent::kRawEvent, 42));
    ASSERT_TRUE(TickUntil(Answered(1)));
    Frames(3);
    // A promise already settled on return shows that the profile came from the cache; an unknown
    // id would have to wait for the server.
    auto again = events->userCache().GetUser("user-11");
    EXPECT_FALSE(again.IsPending()) << "stored by the raw event's lookup";
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(otherListeners, 0);

    int starts = 0;
    events->StartRoom();  // no callbacks yet: nothing happens
    events->OnStartRoom.Add([&] { ++starts; });
    events->StartRoom();
    events->StartRoom();
    // The call made before the listener was added is not replayed to it, and each of the two later
    // calls raises the event again.
    EXPECT_EQ(starts, 2);
}

// A lookup succeeds only when the reply holds exactly one profile and its id is the one asked for.
// The first three cases break that rule with status 200, the last one fails as a request; each
// must leave the cache without an entry.
TEST_F(RoomEventsTest, AnAuthorThatCannotBeFoundDropsTheEventAndStoresNothing) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        std::string logged;
    } cases[] = {
        {"two profiles", R"([{"_id":"user-10"},{"_id":"user-10"}])", 200, "cant find user"},
        {"no profile", "[]", 200, "cant find user"},
        {"another user's profile", R"([{"_id":"user-02"}])", 200, "cant find user"},
        {"a failed request", R"({"error":"broken"})", 500, "dropped a JoinEvent from user-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        appLogLines.clear();
        server().ClearRequests();
        // Two replies are queued because the direct lookup and the event's own lookup each send a
        // request, as the count of 2 below confirms.
        Reply(c.body, c.status);
        Reply(c.body, c.status);
        auto lookup = events->userCache().GetUser("user-10");
        events->OnEvent(Event("user-10", RoomEvent::kJoinEvent));
        ASSERT_TRUE(Settle(lookup)) << "a failed lookup rejects instead of staying pending";
        EXPECT_TRUE(lookup.state() == engine::PromiseState::Rejected);
        // The direct lookup may settle before the event's, so the log line has to be waited for
        // separately.
        ASSERT_TRUE(TickUntil([&] { return Dropped(c.logged); }));
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(UserRequests(), 2u);
    }
    server().ClearScriptedReplies();
    // Had any of the four cases stored a profile, this promise would be settled at once.
    auto stored = events->userCache().GetUser("user-10");
    EXPECT_TRUE(stored.IsPending()) << "nothing was stored";
}

// Ids are checked before the request is built. The lookup filter has the form "_id:" plus the id,
// so "x,username:alice" would otherwise turn into the filter text "_id:x,username:alice". The
// other ids cover an absent author, a space, further filter characters, a trailing newline and
// letters outside ASCII.
TEST_F(RoomEventsTest, AnAuthorIdThatIsNotAUserIdDropsTheEventWithoutARequest) {
    const std::string ids[] = {"", "user 10", "x,username:alice", "_id:$in:a|b", "user-10\n", "\xC3\xA9l\xC3\xA8ve"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        appLogLines.clear();
        events->OnEvent(Event(id, RoomEvent::kJoinEvent));
        // No frame has run since OnEvent, so the refusal has to be logged within the call itself;
        // the direct lookup below is likewise rejected on return.
        EXPECT_TRUE(Dropped("is not a user id"));
        EXPECT_TRUE(events->userCache().GetUser(id).state() == engine::PromiseState::Rejected);
    }
    // One wait after the loop covers all six ids, since nothing in between clears the request
    // list.
    Frames(10);
    EXPECT_EQ(UserRequests(), 0u);
    EXPECT_TRUE(raised.empty());
}

TEST_F(RoomEventsTest, ADispatcherGoneBeforeTheReplyRaisesNothing) {
    int calls = 0;
    {
        // Leaves scope with its lookup still under way. The counter is declared outside the block,
        // so a late delivery could still be counted.
        RoomEvents shortLived;
        shortLived.OnJoinMember.Add([&](const RoomEvents::Profile&) { ++calls; });
        shortLived.OnEvent(Event("user-10", RoomEvent::kJoinEvent));
    }
    // The reply must have been taken in before the count means anything; otherwise the test would
    // pass simply by being early.
    ASSERT_TRUE(TickUntil(Answered(1)));
    Frames(3);
    EXPECT_EQ(calls, 0);
}

TEST(RoomsConstantsTest, TheClientUsesTheLocalEndpointWhenSetElseTheDefaultServer) {
    // LocalServerInfo is static and shared with other tests in the process, so its value is put
    // back below. The checks in between are EXPECTs, which do not return early and skip that.
    const auto previous = Rooms::Constants::LocalServerInfo;
    Rooms::Constants::LocalServerInfo.reset();
    EXPECT_EQ(Rooms::Constants::DefaultServerInfo().ServerPort, 8081);
    EXPECT_EQ(Rooms::Constants::DefaultServerInfo().ServerUrl, Rooms::Constants::DefaultServerHost);
    EXPECT_EQ(Rooms::Constants::CurrentServerInfo(), Rooms::Constants::DefaultServerInfo());
    EXPECT_EQ(Rooms::Constants::TestServerInfo(), (ServerInfo{"127.0.0.1", 50051}));
    Rooms::Constants::LocalServerInfo = Rooms::Constants::TestServerInfo();
    EXPECT_EQ(Rooms::Constants::CurrentServerInfo().Target(), "127.0.0.1:50051");
    Rooms::Constants::LocalServerInfo = previous;

    struct Case {
        std::string host;
        bool loopback;
    } cases[] = {{"127.0.0.1", true},  {"127.8.9.10", true},     {"localhost", true},
                 {"::1", true},        {"[::1]", true},          {"messaging.corvalin.com", false},
                 {"10.0.0.1", false},  {"127.0.0.1.example.com", false}};
    // Any 127.x.x.x address counts as loopback, and IPv6 loopback is accepted with or without
    // brackets. "127.0.0.1.example.com" guards against a mere prefix match: it is a host name that
    // only begins like the address.
    for (const Case& c : cases) EXPECT_EQ((ServerInfo{c.host, 1}).IsLoopback(), c.loopback) << c.host;
}

}  // namespace
}  // namespace corvalin
