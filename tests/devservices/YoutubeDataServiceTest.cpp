/*
 * Checks the playlist page tokens and the HTTP replies of the development YouTube endpoint. The
 * first test calls the static token functions directly, while the second sends requests over
 * loopback to a shared test server and parses the JSON that comes back. Its table of cases appends
 * each query to one base URL that already carries the playlist and a valid key, so a case varies
 * only the parameters under test.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "devservices/YoutubeDataService.h"
#include "tests/support/NetTestSupport.h"

using devservices::YoutubeDataService;

namespace {

TEST(YoutubeDataServiceTest, PageTokensHaveTheServicesForm) {
    EXPECT_EQ(YoutubeDataService::PageToken(50), "CDIQAA");
    EXPECT_EQ(YoutubeDataService::PageToken(5), "CAUQAA");
    // 127 and 128 lie on either side of the seven-bit limit, and 0 must survive the round trip as
    // a real offset.
    for (std::int64_t offset : {0, 1, 49, 127, 128, 300, 100000}) {
        EXPECT_EQ(YoutubeDataService::PageOffset(YoutubeDataService::PageToken(offset)), offset);
    }
    // A malformed token gives an empty optional, which keeps it distinct from the valid offset 0.
    for (const char* bad : {"", "CDIQ", "CDIRAA", "C*IQAA", "AAAAAAAA", "CDIQAAAA"}) {
        EXPECT_FALSE(YoutubeDataService::PageOffset(bad).has_value()) << bad;
    }
}

TEST(YoutubeDataServiceTest, FieldsKeepOnlyWhatTheyName) {
    auto& server = testsupport::SharedDevServer();
    httplib::Client client("127.0.0.1", server.port());
    const std::string base = "/youtube-data/youtube/v3/playlistItems?playlistId=PL360nature30000000000000000000000&key=" +
                             std::string(YoutubeDataService::TEST_API_KEY);
    struct Case {
        std::string query;
        int status;
        std::string members;  // the reply's top-level members, in order
        std::string item;     // the first item's dump, or "" when not checked
    };
    const Case cases[] = {
        {"&maxResults=2", 200, "etag,items,kind,nextPageToken,pageInfo", ""},
        {"&maxResults=2&fields=items(id,%20snippet%20/%20resourceId%20/%20videoId)", 200, "items", ""},
        {"&maxResults=2&fields=nextPageToken,items/kind", 200, "items,nextPageToken",
         R"({"kind":"youtube#playlistItem"})"},
        {"&maxResults=0", 200, "etag,items,kind,pageInfo", ""},
        {"&maxResults=51", 400, "error", ""},
        {"&fields=items(id", 400, "error", ""},
        {"&pageToken=nonsense", 400, "error", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        auto reply = client.Get(base + c.query);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        auto body = nlohmann::json::parse(reply->body);
        std::string members;
        // nlohmann::json keeps object keys sorted, so the names join alphabetically whatever order
        // the server sent, and the expected lists are written that way.
        for (const auto& [name, value] : body.items()) members += (members.empty() ? "" : ",") + name;
        EXPECT_EQ(members, c.members);
        if (!c.item.empty()) {
            EXPECT_EQ(body["items"][0].dump(), c.item);
        }
    }
    // Twenty items are requested but ten come back: the list ends here, so no further token is
    // offered.
    auto second = nlohmann::json::parse(client.Get(base + "&maxResults=20&pageToken=CBQQAA")->body);
    EXPECT_EQ(second["items"].size(), 10u);
    EXPECT_FALSE(second.contains("nextPageToken"));
    auto wrongKey = client.Get("/youtube-data/youtube/v3/search?q=x&key=wrong");
    ASSERT_TRUE(wrongKey);
    EXPECT_EQ(wrongKey->status, 400);
    EXPECT_EQ(nlohmann::json::parse(wrongKey->body)["error"]["message"],
              "API key not valid. Please pass a valid API key.");
}

}  // namespace
