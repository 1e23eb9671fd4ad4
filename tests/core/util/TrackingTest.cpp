/*
 * Checks what Tracking sends by reading back the events that reached the test server's inbox. A
 * test logs in through the fixture's manager, switches tracking on when it wants events, calls a
 * Track method and then ticks frames so that requests can finish. Tests that expect silence also
 * tick a fixed number of frames before looking, which gives a stray event time to arrive. The
 * application's identifier and version are swapped around each test, because the identifier
 * becomes part of the event type.
 */
#include "core/util/Tracking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/async/AsyncManager.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "net/social/SocialApi.h"
#include "tests/net/ApiTestFixture.h"

namespace corvalin {
namespace {

class TrackingTest : public testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // Application info is shared by the whole process, so the old values are read before
        // SetInfo replaces them and TearDown puts them back.
        _identifier = engine::Application::identifier();
        _version = engine::Application::version();
        engine::Application::SetInfo("com.corvalin.test", "1.0");
        AsyncManager::Create();
        // The tests compare absolute event counts, so the inbox has to start out empty.
        server().makerApi().ClearInbox();
        tracking = std::make_shared<Tracking>(std::make_shared<SocialApi>(manager));
    }
    void TearDown() override {
        engine::Application::SetInfo(_identifier, _version);
        ApiTest::TearDown();
    }
    // ASSERT only returns from LogIn itself: after a failed login the test is marked as failed but
    // its body still runs on.
    void LogIn() { ASSERT_TRUE(Settle(manager->Login())); }
    std::vector<devservices::MakerApiService::InboxEvent> Inbox() const { return server().makerApi().inboxEvents(); }
    // Frames until `count` events have arrived, then a few more to catch any extra one.
    std::vector<devservices::MakerApiService::InboxEvent> InboxOf(std::size_t count) {
        // EXPECT is used because ASSERT cannot return from a function with a result. The vector
        // may therefore be shorter than count, and callers check its size before indexing.
        EXPECT_TRUE(TickUntil([&] { return Inbox().size() >= count; })) << "inbox events missing";
        Frames(10);
        return Inbox();
    }
    // Both lists go in as plain comma-separated text; splitting them is left to TrackZolt.
    static Table CataloguePage(const std::string& videos, const std::string& filter) {
        Table page;
        page["page"] = std::int32_t{0};
        page["perPage"] = std::int32_t{20};
        page["filter"] = filter;
        page["trending"] = false;
        page["videos"] = videos;
        return page;
    }

    std::shared_ptr<Tracking> tracking;

private:
    std::string _identifier;
    std::string _version;
};

TEST_F(TrackingTest, InactiveTrackingSendsNothingAndLeavesTheTableAlone) {
    LogIn();
    Table page = CataloguePage("youtube:a", "");
    tracking->TrackZolt(page);
    tracking->TrackYoutube("https://www.googleapis.com/youtube/v3/search?q=x");
    tracking->TrackVideo("youtube:a");
    Frames(30);
    // An active TrackZolt writes a type entry into the caller's table, so its absence shows that
    // the inactive call did not touch the table.
    EXPECT_FALSE(page.Contains("type"));
    EXPECT_TRUE(Inbox().empty());
}

TEST_F(TrackingTest, CataloguePagesArriveAsOneJsonTextWithTheirCommaListsAsArrays) {
    LogIn();
    tracking->SetActive(true);
    Table one = CataloguePage("youtube:a", "cats, dogs ,birds");
    Table three = CataloguePage("youtube:a, youtube:b, vimeo:c", "");
    tracking->TrackZolt(one);
    tracking->TrackZolt(three);
    EXPECT_TRUE(one.Contains("type")) << "the caller's table keeps the entry";

    auto events = InboxOf(2);
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events) EXPECT_EQ(event.type, "statistics/com.corvalin.test");
    // Two requests in flight may arrive in either order: the one-video page has its id as text.
    if (!nlohmann::json::parse(events[0].payload)["videos"].is_string()) std::swap(events[0], events[1]);
    nlohmann::json first = nlohmann::json::parse(events[0].payload);
    EXPECT_EQ(first["type"], "zolt");
    // The shape depends on the text: a single id without commas stays a string, while the three
    // ids of the other page become an array.
    EXPECT_EQ(first["videos"], "youtube:a");
    EXPECT_EQ(first["filter"], nlohmann::json::array({"cats", "dogs", "birds"}));
    EXPECT_EQ(first["page"], 0);
    EXPECT_EQ(first["trending"], false);
    EXPECT_EQ(events[0].payload.find(' '), std::string::npos) << "compact text";
    nlohmann::json second = nlohmann::json::parse(events[1].payload);
    EXPECT_EQ(second["videos"], nlohmann::json::array({"youtube:a", "youtube:b", "vimeo:c"}));

    Table typed;
    typed["type"] = std::string("mine");
    // The exception alone would not show that nothing was queued, so frames follow and the count
    // must stay at the two pages sent before.
    EXPECT_THROW(tracking->TrackZolt(typed), engine::ArgumentException);
    Frames(10);
    EXPECT_EQ(Inbox().size(), 2u) << "a table with its own type is not sent";
}

TEST_F(TrackingTest, AVideoAndAWorkerTasksRequestArriveOnceEachWithTypeFirst) {
    LogIn();
    tracking->SetActive(true);
    tracking->TrackVideo("youtube:abc");
    std::thread worker([this] { tracking->TrackYoutube("https://host/search?q=a,b&n=1"); });
    // No frame is ticked until the worker has ended, so TrackYoutube must return without waiting
    // for the main thread, or this join would hang.
    worker.join();
    auto events = InboxOf(2);
    ASSERT_EQ(events.size(), 2u);
    // Two requests in flight may arrive in either order.
    std::vector<std::string> payloads = {events[0].payload, events[1].payload};
    // Both payloads begin with the type entry, so sorting puts "video" before "youtube" whichever
    // arrived first.
    std::sort(payloads.begin(), payloads.end());
    EXPECT_EQ(payloads[0], R"({"type":"video","schemeId":"youtube:abc"})");
    // The comma in q=a,b stays inside the text, unlike the commas of a catalogue page's lists.
    EXPECT_EQ(payloads[1], R"({"type":"youtube","request":"https://host/search?q=a,b&n=1"})");
    for (const auto& line : appLogLines) {
        EXPECT_EQ(line.message.find("search?q"), std::string::npos) << "the request is not logged";
    }
}

TEST_F(TrackingTest, OfflineTheInboxSendsNothingAndReportsNothing) {
    LogIn();
    tracking->SetActive(true);
    // The connection goes only after login and activation, so neither a missing session nor
    // inactive tracking can explain the empty inbox.
    device.Network().SetConnected(false);
    AppState::SetWorkOffline(true);
    tracking->TrackVideo("youtube:abc");
    Frames(30);
    EXPECT_TRUE(Inbox().empty());
}

}  // namespace
}  // namespace corvalin
