/*
 * Posts native advert events on EventPipe and checks what a live listener sends to the test server
 * and writes to the app log. The tests create the listener from an offer and hold the returned
 * pointer, because the subscription lasts no longer than that object. Sending is asynchronous, so
 * they tick until the expected number of log lines exists before they read the activities the
 * server stored.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/di/Container.h"
#include "core/events/EventPipe.h"
#include "core/events/NativeAdEvents.h"
#include "net/social/SocialApi.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/BrimtokensMoPubEventListener.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;

namespace {

class BrimtokensMoPubEventListenerTest : public corvalin::testing::ApiTest {
protected:
    // The base SetUp runs first because manager is needed to build the api. The api is also put in
    // the Container, and the last test empties that again to take it away from the listener.
    void SetUp() override {
        ApiTest::SetUp();
        api = std::make_shared<SocialApi>(manager);
        Container::RegisterInstance<SocialApi>(api);
        LogInAndClear(*api);
    }
    // Filters by the listener's tag and by Info level, so lines from other code do not disturb the
    // counts the tests wait for.
    std::vector<std::string> ListenerLines() const {
        std::vector<std::string> lines;
        for (const auto& line : appLogLines) {
            if (line.tag == BrimtokensMoPubEventListener::TAG && line.level == AppLogLevel::Info) {
                lines.push_back(line.message);
            }
        }
        return lines;
    }
    // Compared with a count taken at the start of the test, so activities already on the server do
    // no harm.
    std::size_t Reports() const { return server().makerApi().rewards().activities().size(); }

    std::shared_ptr<SocialApi> api;
};

TEST_F(BrimtokensMoPubEventListenerTest, LoadsAndClicksOfTheCardAreReportedForTheAdvertOfferAndLogged) {
    const std::size_t before = Reports();
    auto listener = BrimtokensMoPubEventListener::CreateMoPubEventListener(api->BrimtokensClient()->MopubOffer());
    EventPipe::Post(NativeAdEvents::Loaded{});
    // Waiting for the load's line before posting the click fixes the order of the two reports,
    // which are checked by index below.
    ASSERT_TRUE(TickUntil([&] { return ListenerLines().size() == 1; }));
    EventPipe::Post(NativeAdEvents::Shown{});
    EventPipe::Post(NativeAdEvents::Clicked{});
    ASSERT_TRUE(TickUntil([&] { return ListenerLines().size() == 2; }));
    // Gives a report for Shown time to arrive; without these frames the count below could pass too
    // early.
    Frames(10);

    auto activities = server().makerApi().rewards().activities();
    ASSERT_EQ(activities.size(), before + 2) << "Shown is not reported";
    EXPECT_EQ(activities[before].body, nlohmann::json::parse(R"({"offerId": "vr-player-native-mopub", "type": "mopub",
        "data": {"action": "load", "unitId": "dev-native-unit-01"}})"));
    EXPECT_EQ(activities[before + 1].body["data"]["action"], "click");
    EXPECT_EQ(ListenerLines(),
              (std::vector<std::string>{
                  "Mopub track activity sended[True]; UnitId[dev-native-unit-01]; action[load]; type [mopub]",
                  "Mopub track activity sended[True]; UnitId[dev-native-unit-01]; action[click]; type [mopub]"}));
}

TEST_F(BrimtokensMoPubEventListenerTest, ARefusedOrFailedReportIsOnlyLoggedAndADestroyedListenerSendsNothing) {
    auto listener = BrimtokensMoPubEventListener::CreateMoPubEventListener(api->BrimtokensClient()->MopubOffer());
    // The first reply is a successful request whose body refuses, the second a failed request.
    // They end in different log lines.
    for (auto [status, body] : {std::pair{200, R"({"success": false})"}, std::pair{503, R"({"error":"busy"})"}}) {
        devservices::ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        reply.contentType = "application/json";
        reply.times = 1;
        server().ScriptReply("POST", "/api/brim-tokens/activities", reply);
        EventPipe::Post(NativeAdEvents::Loaded{});
        // The log is not cleared between rounds, so the second round waits for a total of two.
        const std::size_t lines = status == 200 ? 1 : 2;
        ASSERT_TRUE(TickUntil([&] { return ListenerLines().size() == lines; })) << status;
    }
    EXPECT_EQ(ListenerLines()[0],
              "Mopub track activity sended[False]; UnitId[dev-native-unit-01]; action[load]; type [mopub]");
    EXPECT_EQ(ListenerLines()[1].rfind("Mopub track activity error on send:[503: ", 0), 0u) << ListenerLines()[1];
    EXPECT_EQ(ListenerLines()[1].back(), ']');

    listener.reset();
    // Cleared after the listener is gone, so a request seen later can only come from the click or
    // a retry.
    server().ClearRequests();
    EventPipe::Post(NativeAdEvents::Clicked{});
    Frames(30);
    EXPECT_TRUE(server().requests().empty()) << "unregistered with its destruction";
    EXPECT_EQ(ListenerLines().size(), 2u) << "nothing retried";
}

TEST_F(BrimtokensMoPubEventListenerTest, WithoutASocialApiNothingIsSent) {
    Container::ResetForTests();
    auto listener = BrimtokensMoPubEventListener::CreateMoPubEventListener(BrimtokensClient::NoAdsOffer());
    EventPipe::Post(NativeAdEvents::Loaded{});
    Frames(30);
    EXPECT_TRUE(server().requests().empty());
}

}  // namespace
