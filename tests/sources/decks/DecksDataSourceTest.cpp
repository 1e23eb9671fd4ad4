/*
 * These tests run DecksDataSource against the development HTTP server and judge it by two things:
 * what its promises give and which requests the server logs. The fixture registers a SocialApi in
 * the container and logs it in before the source is built, so the order in SetUp matters. One test
 * follows what is kept between calls, one scripts bad replies for a feed and asks again, and the
 * last covers refused addresses and the conversion of video descriptions. ValueOf turns a promise
 * into a plain optional, and Requests counts what reached one path.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "core/util/Tools.h"
#include "engine/kernel/Exceptions.h"
#include "sources/decks/DeckSettings.h"
#include "sources/decks/DecksDataSource.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;

namespace {

class DecksDataSourceTest : public corvalin::testing::ApiTest {
protected:
    // The base comes first because the api is built on the fixture's manager. The source comes
    // last, so an api is registered and logged in by the time it can ask for one.
    void SetUp() override {
        ApiTest::SetUp();
        AsyncManager::Create();
        api = std::make_shared<SocialApi>(manager);
        Container::RegisterInstance<SocialApi>(api);
        LogInAndClear(*api);
        source = std::make_shared<DecksDataSource>();
    }
    // Releases in the reverse order of creation, before the base takes down what the api was built
    // on.
    void TearDown() override {
        source.reset();
        api.reset();
        ApiTest::TearDown();
    }
    // Waits for the promise, then reads it through Done. The callbacks write to locals by
    // reference, so the promise has to be settled before Done is called. An empty result means the
    // promise was rejected, and its message then goes to failure if one was passed; a fulfilled
    // promise leaves failure as it was.
    template <typename T>
    std::optional<T> ValueOf(const engine::Promise<T>& promise, std::string* failure = nullptr) {
        EXPECT_TRUE(Settle(promise));
        std::optional<T> value;
        promise.Done([&](const T& v) { value = v; },
                     [&](const std::exception_ptr& e) {
                         if (failure) *failure = engine::Message(e);
                     });
        return value;
    }
    // Compares the whole path, not a prefix, over what the server has logged since the last
    // ClearRequests.
    std::size_t Requests(const std::string& path) {
        auto requests = server().requests();
        return static_cast<std::size_t>(
            std::count_if(requests.begin(), requests.end(), [&](const auto& r) { return r.path == path; }));
    }

    std::shared_ptr<SocialApi> api;
    std::shared_ptr<DecksDataSource> source;
};

// The steps build on one another: the first half loads the resources, and the second half clears
// the request log to show which calls are answered from what was kept.
TEST_F(DecksDataSourceTest, SourcesOfEveryKindLoadOnceAndForcedReloadsKeepTheResources) {
    auto decks = ValueOf(source->GetDecks(false));
    ASSERT_TRUE(decks.has_value());
    ASSERT_EQ(decks->size(), 3u);
    EXPECT_EQ(decks->at(0)->id, "deck-top");

    // Crawler and unknown sources give nothing: the mix deck is its feed's 17 articles.
    auto mix = ValueOf(source->GetResources("deck-mix"));
    ASSERT_TRUE(mix.has_value());
    ASSERT_EQ(mix->size(), 17u);
    for (const auto& resource : *mix) EXPECT_EQ(resource->type, "article");
    EXPECT_EQ(Requests("/feeds/travel.xml"), 1u);

    // The list source and the feed both end up in the top deck.
    auto top = ValueOf(source->GetResources("deck-top"));
    ASSERT_TRUE(top.has_value());
    // Two sources of different kinds are merged into one deck, 8 from the list and 3 from the
    // feed, so 11 in all. The title looked up below shows that the feed's articles are really
    // among them.
    EXPECT_EQ(top->size(), 8u + 3u) << "the list's eight and the feed's three";
    EXPECT_TRUE(std::any_of(top->begin(), top->end(),
                            [](const auto& r) { return r->title == "Comet seen from the balcony"; }));
    EXPECT_EQ(Requests("/api/v2/feeds/top"), 1u);
    // A deck without resources is a fulfilled promise with an empty list, which is different from
    // the rejection expected for an unknown deck below.
    EXPECT_TRUE(ValueOf(source->GetResources("deck-empty"))->empty());

    // The log is cleared so that the emptiness check covers just the next call and not the loading
    // above.
    server().ClearRequests();
    EXPECT_TRUE(ValueOf(source->GetDecks(false)).has_value());
    EXPECT_TRUE(server().requests().empty()) << "loaded decks are given without a request";
    EXPECT_TRUE(ValueOf(source->GetDecks(true)).has_value());
    EXPECT_EQ(Requests("/api/v2/users/me/decks"), 1u);
    // Cleared again because the forced reload has just logged its own request for the decks. The
    // 17 articles must now come without reading the feed a second time.
    server().ClearRequests();
    EXPECT_EQ(ValueOf(source->GetResources("deck-mix"))->size(), 17u);
    EXPECT_TRUE(server().requests().empty()) << "a forced reload keeps every deck's resources";

    // An unknown deck is rejected, not given as an empty list, and the message names the id that
    // was asked for.
    std::string failure;
    EXPECT_FALSE(ValueOf(source->GetResources("deck-none"), &failure).has_value());
    EXPECT_NE(failure.find("deck-none"), std::string::npos);
}

// For each bad reply the deck is asked for on a new source. A rejected deck must be readable on
// the next call, while text that is no feed counts as a feed without articles and leaves a log
// line.
TEST_F(DecksDataSourceTest, AFailedFeedRejectsTheDeckUntilAskedAgainAndAnUnreadableOneGivesNothing) {
    struct Case {
        const char* name;
        devservices::ScriptedReply reply;
        // The loop tells three values apart: null expects an empty deck and a log line, an empty
        // string expects a rejection with whatever message, and other text expects a rejection
        // whose message contains it.
        const char* failure;  // empty: the deck loads without the feed's articles
    };
    // The third body is MAX_FEED_BYTES + 1 spaces, a single byte past the limit. The last page is
    // 12 + 3000 + 14 = 3026 characters, long enough for the check on the log line's size to notice
    // an uncut text.
    const Case cases[] = {
        {"error status", {503, {}, "busy", "text/plain", 0, false, 1}, "503"},
        {"dropped", {200, {}, std::string(4096, 'x'), "application/xml", 0, true, 1}, ""},
        {"over the limit", {200, {}, std::string(DeckSettings::MAX_FEED_BYTES + 1, ' '), "application/xml", 0, false, 1},
         "feed larger than"},
        {"no feed", {200, {}, "<html><body>" + std::string(3000, 'h') + "</body></html>", "text/html", 0, false, 1}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new source for each case, so that nothing kept from the case before can answer this
        // one.
        auto fresh = std::make_shared<DecksDataSource>();
        server().ScriptReply("GET", "/feeds/travel.xml", c.reply);
        appLogLines.clear();
        std::string failure;
        auto first = ValueOf(fresh->GetResources("deck-mix"), &failure);
        // Null has to be sorted out first, because the checks further down read the first
        // character of the text.
        if (c.failure == nullptr) {
            ASSERT_TRUE(first.has_value()) << failure;
            EXPECT_TRUE(first->empty());
            // Searched by tag, since other parts may have logged lines during the same call.
            auto logged = std::find_if(appLogLines.begin(), appLogLines.end(),
                                       [](const auto& line) { return line.tag == "DecksDataSource"; });
            ASSERT_NE(logged, appLogLines.end());
            EXPECT_NE(logged->message.find("\nOriginalXml:\n<html>"), std::string::npos);
            EXPECT_LT(logged->message.size(), 1400u) << "an excerpt, not the whole text";
            // This deck did load, so the second reading below, which is about rejected decks, does
            // not apply.
            continue;
        }
        EXPECT_FALSE(first.has_value());
        if (*c.failure) {
            EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
        }
        // The scripted reply has been used up by the first call, so this one reaches the served
        // feed with its 17 articles. A source that kept the failure would be rejected again here.
        auto again = ValueOf(fresh->GetResources("deck-mix"));
        ASSERT_TRUE(again.has_value()) << "nothing was kept, so the next call reads the feed again";
        EXPECT_EQ(again->size(), 17u);
    }
}

TEST_F(DecksDataSourceTest, FeedAddressesOtherThanHttpAreRefusedAndVideosBecomeVideoResources) {
    // The decks reply itself is scripted, so the address arrives the way a real deck's would. The
    // refusal comes from GetResources and rejects the deck with a message of its own.
    server().ScriptReply("GET", "/api/v2/users/me/decks",
                         {200, {}, R"([{"_id":"local","title":"Local","sources":[{"_id":"s","type":"rss",
                           "rssUrl":"file:///etc/passwd"}]}])",
                          "application/json", 0, false, 1});
    std::string failure;
    EXPECT_FALSE(ValueOf(source->GetResources("local"), &failure).has_value());
    EXPECT_NE(failure.find("not an http(s) feed address"), std::string::npos) << failure;

    // The second half needs neither the server nor the deck above: the conversion is a static
    // method and gets a hand-made description.
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->type = "youtube";
    item->id = "abc";
    item->title = "A video";
    item->icon = "https://img.example/abc.jpg";
    item->duration = 61000;
    item->isPanoramic = true;
    item->stereoMode = StereoVideoType::VerticalStereo;
    auto resources = DecksDataSource::ConvertDescriptionsToResource({item});
    ASSERT_EQ(resources.size(), 1u);
    // The resource takes the description's schemeId(), not the bare id "abc".
    EXPECT_EQ(resources[0]->id, item->schemeId());
    EXPECT_EQ(resources[0]->type, "video");
    EXPECT_EQ(resources[0]->previewUrl, "https://img.example/abc.jpg");
    auto* video = dynamic_cast<Data::V4::Generated::VideoResourceData*>(resources[0]->data.get());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->durationMs, 61000);
    // The tags are derived from the panoramic flag, the stereo mode and the spherical type
    // together, so the expected value is made with the same helper instead of being spelled out.
    EXPECT_EQ(video->videoMetaTags, Tools::GetMetaTags(true, StereoVideoType::VerticalStereo, item->sphericalType));
    // Video resources come with both objects present, while the articles made by RssParser leave
    // them null.
    EXPECT_NE(resources[0]->stats, nullptr);
    EXPECT_NE(resources[0]->socialData, nullptr);
}

}  // namespace
