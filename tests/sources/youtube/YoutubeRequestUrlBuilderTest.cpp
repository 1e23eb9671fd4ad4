#include <gtest/gtest.h>

#include <memory>

#include "core/di/Container.h"
#include "sources/youtube/YoutubeRequestUrlBuilder.h"
#include "tests/sources/youtube/YoutubeTestSupport.h"
#include "tests/support/EngineFixture.h"

using namespace corvalin;

namespace {

// The configuration is shared with the container, so setting safeFilter on the member changes what
// an existing builder reads.
class YoutubeRequestUrlBuilderTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Container::RegisterInstance<IRemoteConfiguration>(configuration);
    }
    std::shared_ptr<corvalin::testing::SwitchableRemoteConfiguration> configuration =
        std::make_shared<corvalin::testing::SwitchableRemoteConfiguration>();
    // A fixed address is enough here, so unlike the fixtures that need a server this one can be
    // built with the object.
    corvalin::testing::ScopedVideoHosts hosts{"https://h/"};
    const std::string key = "key=" + VideoSourceSettings::YoutubeApiKey;
};

TEST_F(YoutubeRequestUrlBuilderTest, AddressesFollowTheSafeFilterAtEveryCall) {
    auto builder = YoutubeRequestUrlBuilder::WithOnErrorCallback(nullptr);
    // The arguments are keywords, type, count and page. The count of 10 leaves no trace in a
    // result page address, and a page of nullopt leaves "page" out. The "==" that ends the filter
    // value is encoded twice, first to %3D%3D and then to %253D%253D.
    EXPECT_EQ(builder->BuildGetGetVideosByKeywordStereoOrPanoramicRequest("cats", 1, 10, 2),
              "https://h/youtube/results?search_query=cats&sp=EgI4AQ%253D%253D&page=2");
    EXPECT_EQ(builder->BuildGetGetVideosByKeywordStereoOrPanoramicRequest("cats", 2, 10, std::nullopt),
              "https://h/youtube/results?search_query=cats&sp=EgJ4AQ%253D%253D");
    const std::string search = builder->BuildGetGetVideosByKeywordRequest("cats", 10, 0, std::nullopt);
    // With the switch off the parameter is absent altogether, not sent with another value.
    EXPECT_EQ(search.find("safeSearch"), std::string::npos);

    configuration->safeFilter = true;  // the same builder reads the switch again
    EXPECT_EQ(builder->BuildGetGetVideosByKeywordStereoOrPanoramicRequest("cats", 1, 10, 2),
              "https://h/youtube/results?search_query=cats&sp=EgQ4AVgD&page=2");
    EXPECT_EQ(builder->BuildGetGetVideosByKeywordStereoOrPanoramicRequest("cats", 4, 10, std::nullopt),
              "https://h/youtube/results?search_query=cats&sp=EgRYA3gB");
    EXPECT_EQ(builder->BuildGetGetVideosByKeywordRequest("cats", 10, 3, std::nullopt),
              "https://h/youtube-data/youtube/v3/search?part=id%2Csnippet&type=video&q=cats&fields=items%28id%2Fkind"
              "%2Cid%2FvideoId%2Csnippet%2Ftitle%2Csnippet%2Fthumbnails%2Fhigh%2Furl%2Csnippet%2Fthumbnails%2Fdefault"
              "%2Furl%29&safeSearch=strict&maxResults=10&" + key);
}

TEST_F(YoutubeRequestUrlBuilderTest, CountsAndTokens) {
    auto builder = YoutubeRequestUrlBuilder::defaultInstance();
    // Repeated calls must hand out the same object.
    EXPECT_EQ(builder, YoutubeRequestUrlBuilder::defaultInstance());
    struct Case {
        const char* name;
        std::string address;
        const char* part;  // must appear
    };
    // The two kinds of list treat counts differently. A search turns both 120 and 0 into 50 and
    // keeps 7; playlist items keep 0 as 0 and turn -1 and 120 into 50. A token of nullopt leaves
    // "pageToken" out, but an empty one is still written as "pageToken=". The parts include the
    // neighbouring & signs, so "maxResults=7" cannot match a longer number.
    const Case cases[] = {
        {"search of 120", builder->BuildGetGetVideosByKeywordRequest("a", 120, 0, std::nullopt), "&maxResults=50&"},
        {"search of 0", builder->BuildGetGetVideosByKeywordRequest("a", 0, 0, std::nullopt), "&maxResults=50&"},
        {"search of 7", builder->BuildGetGetVideosByKeywordRequest("a", 7, 0, std::nullopt), "&maxResults=7&"},
        {"empty keywords", builder->BuildGetGetVideosByKeywordRequest("", 7, 0, std::nullopt), "&q=360&"},
        {"empty token", builder->BuildGetGetVideosByKeywordRequest("a", 7, 0, ""), "&maxResults=7&pageToken=&key="},
        {"token", builder->BuildGetGetVideosByKeywordRequest("a", 7, 0, "CDIQAA"), "&pageToken=CDIQAA&key="},
        {"playlist items of 0", builder->BuildGetVideosByPlaylistRequest("PL", 0, std::nullopt), "&maxResults=0&"},
        {"playlist items of -1", builder->BuildGetVideosByPlaylistRequest("PL", -1, std::nullopt), "&maxResults=50&"},
        {"playlist items of 120", builder->BuildGetVideosByPlaylistRequest("PL", 120, "T"), "&maxResults=50&"},
        {"playlist items ask for the token", builder->BuildGetVideosByPlaylistRequest("PL", 3, "T"),
         "%29%2C%20nextPageToken&pageToken=T&key="},
        {"channel playlists of 80", builder->BuildGetPlaylistsForChannelRequest("UC", 80),
         "playlists?part=id%2Csnippet&channelId=UC&maxResults=50&fields="},
        {"keywords are one value", builder->BuildGetGetVideosByKeywordRequest("a&key=x b", 7, 0, std::nullopt),
         "&q=a%26key%3Dx%20b&"},
        {"video information", builder->BuildFetchStreamsRequest("v1"),
         "https://h/youtube/get_video_info?video_id=v1&asv=3&el=detailpage&hl=en_US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(c.address.find(c.part), std::string::npos) << c.address;
    }
    // The key is the last pair of every Data API address, and the only one a log may not show.
    const std::string address = builder->BuildGetVideosByPlaylistRequest("PL", 3, "T");
    EXPECT_TRUE(address.ends_with(key)) << address;
    const std::string tracked = YoutubeRequestUrlBuilder::WithoutKey(address);
    // The name stays and just the value goes, so a log still shows that a key was sent.
    EXPECT_TRUE(tracked.ends_with("&key=")) << tracked;
    EXPECT_EQ(tracked.find(VideoSourceSettings::YoutubeApiKey), std::string::npos);
    // The name must match as a whole: "monkey=1" is kept although it ends in "key=1", and both
    // real key pairs are emptied.
    EXPECT_EQ(YoutubeRequestUrlBuilder::WithoutKey("https://h/x?key=abc&monkey=1&key=d"), "https://h/x?key=&monkey=1&key=");
}

}  // namespace
