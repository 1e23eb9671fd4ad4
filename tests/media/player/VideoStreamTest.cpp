/*
 * Checks stream descriptions as plain values, with no engine fixture: their sort order, their
 * writing into a payload table and their reading from JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "media/player/RequestProviderResult.h"
#include "media/player/VideoStream.h"

using namespace corvalin;

namespace {

TEST(VideoStreamTest, StreamsSortByWidthThenHeightSmallestFirst) {
    // Two streams share the width 640, so only the height, 360 before 480, decides between them;
    // the 1280 stream goes last by width.
    std::vector<VideoStream> streams = {
        {"c", 1280, 720, "720p", ""}, {"a", 640, 360, "360p", ""}, {"b", 640, 480, "480p", "audio"}};
    std::sort(streams.begin(), streams.end());
    EXPECT_EQ(streams[0].Url(), "a");
    EXPECT_EQ(streams[1].Url(), "b");
    EXPECT_EQ(streams[2].Url(), "c");
    EXPECT_EQ(streams[1].AudioUrl(), "audio");
    EXPECT_EQ(streams[0].CompareTo(streams[0]), 0);
    EXPECT_FLOAT_EQ(streams[2].Dimensions().x, 1280.0f);
    EXPECT_EQ(streams[2].ToString(), "VideoStream");
    EXPECT_TRUE(RequestProviderResult::Empty.VideoStreams.empty());
    EXPECT_FALSE(RequestProviderResult::Empty.IsHls);
}

TEST(VideoStreamTest, WriteToPayloadsAddsThreeKeysAndNeverReplaces) {
    Table empty;
    VideoStream({"u", 640, 360, "360p", ""}).WriteToPayloads(empty);
    EXPECT_EQ(empty.size(), 3u);
    EXPECT_EQ(std::get<std::string>(empty.values["quality"]), "360p");
    EXPECT_EQ(std::get<std::int32_t>(empty.values["width"]), 640);
    EXPECT_EQ(std::get<std::int32_t>(empty.values["height"]), 360);
    // Each key is taken in turn in a new table. With only the last one, height, taken, the size
    // must still be 1, so the refusal has to come before quality or width is added.
    for (const char* key : {"quality", "width", "height"}) {
        Table taken;
        taken[key] = std::string("kept");
        EXPECT_THROW(VideoStream("u", 1, 2, "q", "").WriteToPayloads(taken), engine::ArgumentException) << key;
        EXPECT_EQ(taken.size(), 1u);
        EXPECT_EQ(std::get<std::string>(taken.values[key]), "kept");
    }
}

TEST(VideoStreamTest, AStreamListReadsItsKeysInAnyCase) {
    auto streams = VideoStream::ParseList(
        R"([{"URL":"https://v/720","Width":1280,"height":720,"quality":"720p","audioURL":"https://a/1"},
            null,
            {"url":"file:///sd/v.mp4","width":640,"height":360,"quality":null}])");
    // Three elements give two streams because the null one is dropped. A null quality and an
    // absent audio address both read as empty text.
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0].Url(), "https://v/720");
    EXPECT_EQ(streams[0].Width(), 1280);
    EXPECT_EQ(streams[0].Height(), 720);
    EXPECT_EQ(streams[0].AudioUrl(), "https://a/1");
    EXPECT_EQ(streams[1].Quality(), "");
    EXPECT_EQ(streams[1].AudioUrl(), "");
    // An object instead of a list, text for a number, a width beyond the 32-bit range (1e12
    // against 2147483647) and cut-off JSON all fail with the same exception type.
    for (const char* bad : {R"({"url":"x"})", R"([{"width":"wide"}])", R"([{"width":1e12}])", "[1,"}) {
        EXPECT_THROW(VideoStream::ParseList(bad), engine::FormatException) << bad;
    }
}

}  // namespace
