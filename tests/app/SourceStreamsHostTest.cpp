/*
 * Starts the host as if launched with a video to play and checks the single line that reports its
 * streams. The fixture's StreamLines does the whole run and returns the matching lines, so each
 * test supplies a video id and examines the result. One id leads to a playing stream, the other to
 * a reported failure.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TestVideos.h"

namespace {

class SourceStreamsHostTest : public corvalin::testing::EngineTest {
protected:
    // The host started as if another app asked to play `video`: its "stream " lines.
    std::vector<std::string> StreamLines(const std::string& video) {
        const std::string clips = testsupport::Clips();
        // Non-fatal because the function returns a value, which rules out ASSERT here.
        EXPECT_FALSE(clips.empty());
        testsupport::TempFolder data;
        std::ostringstream out;
        {
            corvalin::host::HostOptions options{data.path(), ""};
            options.clipsDir = clips;
            // The id carries its source before the colon, as in "vimeo:404", and the printed line
            // repeats it in full.
            options.launch.videoId = video;
            corvalin::host::DesktopHost host(options, out);
            // The advert card before the video runs its 20 s first.
            std::istringstream script("wait 23\n");
            EXPECT_EQ(host.Run(script), 0) << out.str();
        }
        return testsupport::HostLines(out.str(), {"stream "});
    }
};

TEST_F(SourceStreamsHostTest, AYoukuVideoPrintsItsStreamsAndTheOnePlaying) {
    const std::vector<std::string> lines = StreamLines("youku:XMTYzMDAwMDAwMQ==");
    ASSERT_EQ(lines.size(), 1u);
    // The address is checked in two halves, its start here and its path below, because the port
    // between them is not fixed by the test.
    EXPECT_EQ(lines[0].rfind("stream youku:XMTYzMDAwMDAwMQ==: 2 streams, playing 640x360 http://127.0.0.1:", 0), 0u)
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with("/video/clips/hls360/index.m3u8")) << lines[0];
}

TEST_F(SourceStreamsHostTest, AnUnknownVimeoVideoPrintsTheFailure) {
    const std::vector<std::string> lines = StreamLines("vimeo:404");
    ASSERT_EQ(lines.size(), 1u);
    // A failure line holds no address, so it can be compared whole.
    EXPECT_EQ(lines[0], "stream vimeo:404 failed: Error occured when showing ads and fetching streams: cant request video");
}

}  // namespace
