// A room's event stream from the messaging stand-in over gRPC on 127.0.0.1: the events reach the
// room's listeners on the main thread with their authors' profiles, and closing stops at once.
#include <gtest/gtest.h>

#include <grpcpp/grpcpp.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "devservices/MessagingServer.h"
#include "engine/kernel/MainThread.h"
#include "net/social/SocialApi.h"
#include "proto/health.grpc.pb.h"
#include "proto/messaging.grpc.pb.h"
#include "rooms/events/RoomEvents.h"
#include "rooms/model/RoomsConstants.h"
#include "rooms/transport/RoomEventsSubscriber.h"
#include "tests/net/ApiTestFixture.h"

namespace corvalin {
namespace {

namespace msg = messaging;

// Fixture with two servers: the API server for login and profiles, and a messaging server for the
// gRPC stream. The token from the API login is the one presented to the messaging server, which
// asks the API server whose it is.
class RoomSubscriberTest : public testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        AsyncManager::Create();
        ASSERT_TRUE(Settle(manager->Login()));
        token = manager->Token();
        Container::RegisterInstance<SocialApi>(std::make_shared<SocialApi>(manager));
        devservices::MessagingServer::Options options;
        // Maps a token to its account id, or to nullopt when no session has it. It captures
        // nothing and so does not depend on the fixture object.
        options.authorize = [](const std::string& t) -> std::optional<std::string> {
            auto account = server().makerApi().AccountOfToken(t);
            if (!account) return std::nullopt;
            return account->id;
        };
        messagingServer = std::make_unique<devservices::MessagingServer>(options);
        // The port is known only once the server has started, so the endpoint cannot be filled in
        // earlier.
        endpoint = {"127.0.0.1", messagingServer->Start()};
    }
    void TearDown() override {
        // Goes before the base's teardown because its authorize callback reaches into the base's
        // API server.
        messagingServer.reset();
        ApiTest::TearDown();
    }
    // Time of the wait in real seconds, for the closing bound.
    template <typename F>
    static double Seconds(F f) {
        // The steady clock is not moved by changes to the system time, so the measured span cannot
        // jump.
        auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Adds the bearer token and returns the context's address, so it can be used directly as a
    // call argument. Metadata has to be in place before the call starts, and gRPC wants its keys
    // in lower case.
    grpc::ClientContext* Authorized(grpc::ClientContext& context) const {
        context.AddMetadata("authorization", "Bearer " + token);
        return &context;
    }

    std::string token;
    std::unique_ptr<devservices::MessagingServer> messagingServer;
    ServerInfo endpoint;
};

TEST_F(RoomSubscriberTest, StreamedEventsReachTheListenersOnTheMainThreadWithTheirProfiles) {
    // Declared before the subscriber and therefore destroyed after it, as are raised and handed,
    // so the callback's references outlive the reader.
    RoomEvents events;
    std::vector<std::string> raised;
    bool offMainThread = false;
    events.OnJoinMember.Add([&](const RoomEvents::Profile& p) { raised.push_back(p->userName + " joined"); });
    events.OnLeaveMember.Add([&](const RoomEvents::Profile& p) { raised.push_back(p->userName + " left"); });
    int handed = 0;
    RoomEventsSubscriber subscriber(endpoint, "movie-night", token, [&](const msg::RoomEvent& event) {
        // Accumulates with |=, so one call on a wrong thread is remembered even if later ones are
        // correct.
        offMainThread |= !engine::IsMainThread();
        ++handed;
        events.OnEvent(event);
    });
    // Three lines are awaited although four events are handed over, because the raw payload raises
    // no listener.
    ASSERT_TRUE(TickUntil([&] { return raised.size() == 3; }, 30000));
    EXPECT_EQ(handed, 4) << "two joins, a raw payload and a part";
    EXPECT_FALSE(offMainThread);
    // Each event waits for its author's profile, so the lines may arrive in another order than the
    // stream's.
    std::sort(raised.begin(), raised.end());
    EXPECT_EQ(raised, (std::vector<std::string>{"alice joined", "bob joined", "bob left"}));

    // Published while the stream is open: handed over as it comes.
    msg::RoomEvent late;
    late.mutable_author()->set_userid("user-10");
    late.mutable_partevent();
    ASSERT_TRUE(messagingServer->Publish("movie-night", late));
    ASSERT_TRUE(TickUntil([&] { return raised.size() == 4; }, 30000));
    EXPECT_EQ(raised.back(), "alice left") << "alice is stored: delivered as it is handed over";

    // The stream stays open on the server: closing cancels it and waits for the reader at once.
    EXPECT_EQ(messagingServer->openStreams(), 1);
    // Nothing has ended the stream on the server's side, so a Close that waited for that would not
    // return. The bound of five seconds tells such a wait from a prompt cancellation.
    EXPECT_LT(Seconds([&] { subscriber.Close(); }), 5.0);
    ASSERT_TRUE(messagingServer->Publish("movie-night", late));
    Frames(30);
    // Four events from the start plus one published while open make 5; the event published after
    // Close is not among them.
    EXPECT_EQ(handed, 5) << "nothing is handed over after Close";
    // The server learns of the cancellation on its own time, so the open streams are polled rather
    // than read once.
    ASSERT_TRUE(TickUntil([&] { return messagingServer->openStreams() == 0; }, 30000));
}

// The reported text is the numeric gRPC status code followed by the server's message: 16 is
// UNAUTHENTICATED and 5 is NOT_FOUND. In each case no event is handed over before the end.
TEST_F(RoomSubscriberTest, AStreamThatEndsReportsItsStatusWithoutTheToken) {
    struct Case {
        const char* what;
        std::string room;
        std::string token;
        std::string status;
    } cases[] = {
        {"a token the server does not know", "movie-night", "not-a-session", "16 a session token is required"},
        {"no token", "movie-night", "", "16 a session token is required"},
        {"an unknown room", "no-such-room", "", "5 no such room"},
    };
    // The real token exists only at run time, so it is filled in here. Without it the unknown room
    // would end with 16 and the room lookup would go unchecked.
    cases[2].token = token;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ended;
        int handed = 0;
        RoomEventsSubscriber subscriber(endpoint, c.room, c.token, [&](const msg::RoomEvent&) { ++handed; },
                                        [&](const std::string& status) { ended.push_back(status); });
        ASSERT_TRUE(TickUntil([&] { return !ended.empty(); }, 30000));
        // Comparing the whole vector also checks that the end is reported once up to this point.
        EXPECT_EQ(ended, std::vector<std::string>{c.status});
        EXPECT_EQ(handed, 0);
    }
    // Scans all log text of the test, including the stream that was opened with the valid token.
    for (const auto& line : AllLogText()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

// The health check is answered without a token, while the room calls need one. Giving the token to
// OpenChannel does not attach it to calls made on the channel, as the last call shows, so each
// room call adds it through Authorized.
TEST_F(RoomSubscriberTest, TheStandInAnswersTheHealthCheckAndTheRoomCalls) {
    auto channel = RoomEventsSubscriber::OpenChannel(endpoint, token);
    auto health = msg::Health::NewStub(channel);
    grpc::ClientContext healthContext;
    msg::HealthCheckRequest check;
    msg::HealthCheckResponse serving;
    ASSERT_TRUE(health->Check(&healthContext, check, &serving).ok());
    EXPECT_EQ(serving.status(), msg::HealthCheckResponse::SERVING);

    auto messaging = msg::Messaging::NewStub(channel);
    // A ClientContext serves a single call, hence a fresh one for each request in this test.
    grpc::ClientContext listContext;
    msg::GetRoomsListRequest page;
    // With two rooms, skipping one and taking one gives the second, "quiet-room". The total still
    // counts both rooms, not the page.
    page.set_skip(1);
    page.set_limit(1);
    msg::GetRoomsListResponse rooms;
    ASSERT_TRUE(messaging->GetRoomsList(Authorized(listContext), page, &rooms).ok());
    EXPECT_EQ(ToDiagnosticString(rooms), R"({"roomsIds":["quiet-room"],"totalCount":"2"})");

    grpc::ClientContext infoContext;
    msg::GetRoomInfoRequest which;
    which.set_roomid("movie-night");
    msg::GetRoomInfoResponse info;
    ASSERT_TRUE(messaging->GetRoomInfo(Authorized(infoContext), which, &info).ok());
    EXPECT_EQ(info.info().title(), "Movie night");
    EXPECT_EQ(info.info().privacy(), msg::PRIVATE);
    EXPECT_EQ(info.admin().userid(), "user-10");
    // An ASSERT, because members(0) below must not be read from an empty list.
    ASSERT_EQ(info.members_size(), 1) << "bob left again";
    EXPECT_EQ(info.members(0).userid(), "user-10");

    grpc::ClientContext anonymous;
    // Same channel and request as the successful call before it; only the authorization metadata
    // is absent.
    EXPECT_EQ(messaging->GetRoomInfo(&anonymous, which, &info).error_code(), grpc::StatusCode::UNAUTHENTICATED);
}

}  // namespace
}  // namespace corvalin
