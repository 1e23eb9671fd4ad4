// The two stream providers: an online source's bridge reporting through its callback, and a file
// recognised by the local-file back end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "media/player/LocalVideoStreamsRequestProvider.h"
#include "media/player/RemoteVideoStreamsRequestProvider.h"
#include "media/player/VlcVideoPlayerView.h"
#include "proto/AndroidMessages.h"
#include "sources/common/IRemoteVideoSourceApiBridge.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

// Keeps each stream request's callback for the test to report through.
class FakeBridge : public IRemoteVideoSourceApiBridge {
public:
    // Apart from RequestVideo the methods throw, so a provider that asks a bridge for anything
    // else fails the test instead of passing unnoticed.
    void RequestPlaylists(const PlaylistRequestParams&, ItemsCallback) override { throw engine::NotImplementedException(); }
    void RequestListOfVideos(const VideoByPlaylistRequestParams&, ItemsCallback) override {
        throw engine::NotImplementedException();
    }
    void RequestListOfVideos(const VideoByKeywordsRequestParams&, ItemsCallback) override {
        throw engine::NotImplementedException();
    }
    // Nothing is reported here. The id and the callback are added together, so ids[i] goes with
    // callbacks[i], and a test can call one callback several times to imitate repeated reports.
    void RequestVideo(const VideoRequestParams& params, StreamsCallback callback) override {
        ids.push_back(params.videoId);
        callbacks.push_back(std::move(callback));
    }
    void RequestStream(const StreamRequestParams&, StreamCallback) override { throw engine::NotImplementedException(); }
    void RequestResourcesVideolist(const ResourcesVideolistRequestParams&, ItemsCallback) override {
        throw engine::NotImplementedException();
    }
    void RequestCompositedVideolist(const CompositedVideolistRequestParams&, ItemsCallback) override {
        throw engine::NotImplementedException();
    }
    std::vector<std::string> ids;
    std::vector<StreamsCallback> callbacks;
};

// `type` decides which bridge is asked. The panoramic flag and the stereo mode are set so that a
// test can find them again in the result's EyeState.
std::shared_ptr<RemoteVideoItemDescription> Item(const std::string& type) {
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->type = type;
    item->id = "vid-9";
    item->isPanoramic = true;
    item->stereoMode = StereoVideoType::VerticalStereo;
    return item;
}

RequestResult<VideoStream> Complete(std::vector<std::pair<int, int>> sizes) {
    RequestResult<VideoStream>::List list;
    for (auto [w, h] : sizes) list.push_back(std::make_shared<VideoStream>("http://s/" + std::to_string(w) + "x" + std::to_string(h), w, h, std::to_string(h) + "p", ""));
    return RequestResult<VideoStream>::Complete(std::move(list));
}

// Each size is followed by a space, the last one too, so expected texts end in a space; no streams
// give an empty text.
std::string Sizes(const RequestProviderResult& result) {
    std::string text;
    for (const VideoStream& s : result.VideoStreams) text += std::to_string(s.Width()) + "x" + std::to_string(s.Height()) + " ";
    return text;
}

class StreamsRequestProviderTest : public testing::EngineTest {
protected:
    // The bridges stand before the provider because it is built with their addresses, and members
    // are destroyed in reverse order, so it goes first.
    FakeBridge youtube;
    FakeBridge youku;
    RemoteVideoStreamsRequestProvider provider{VideoApiBridgeMap{{"youtube", &youtube}, {"youku", &youku}}};
};

TEST_F(StreamsRequestProviderTest, LoadingThenAnUnsortedListResolvesOnceSortedWithTheItemsProjection) {
    int resolved = 0;
    RequestProviderResult result;
    // `resolved` counts the calls, which is how a second resolution would be noticed.
    provider.RequestStreams(Item("youtube")).Then([&](const RequestProviderResult& r) {
        ++resolved;
        result = r;
    });
    // Exactly one request, carrying the item's own id.
    ASSERT_EQ(youtube.ids, std::vector<std::string>{"vid-9"});
    // A loading report must leave the promise pending.
    youtube.callbacks[0](RequestResult<VideoStream>::Loading());
    EXPECT_EQ(resolved, 0);
    // The largest size comes first here and has to end up last; the two that are 640 wide end in
    // order of height.
    youtube.callbacks[0](Complete({{1280, 720}, {640, 360}, {640, 480}}));
    youtube.callbacks[0](Complete({{320, 180}}));  // a late report changes nothing
    EXPECT_EQ(resolved, 1);
    EXPECT_EQ(Sizes(result), "640x360 640x480 1280x720 ");
    // Item sets no spherical type, so ST360 is what an item has without one.
    EXPECT_EQ(result.EyeState, EyeState(true, SphericalType::ST360, StereoVideoType::VerticalStereo));
    EXPECT_FALSE(result.IsHls);

    provider.RequestStreams(Item("youku")).Then([&](const RequestProviderResult& r) { result = r; });
    // The list is of the same kind as before, so the HLS flag depends on the source: false for
    // youtube, true for youku.
    youku.callbacks[0](Complete({{640, 360}}));
    EXPECT_TRUE(result.IsHls);
}

// Four different causes have to reach the caller as one and the same error.
TEST_F(StreamsRequestProviderTest, AnEmptyListAFailureAndAMissingBridgeRejectWithCantRequestVideo) {
    struct Case {
        const char* name;
        std::string type;
        std::function<void(FakeBridge&)> report;
    } cases[] = {
        {"empty", "youtube", [](FakeBridge& b) { b.callbacks.back()(RequestResult<VideoStream>::Complete({})); }},
        {"no list", "youtube", [](FakeBridge& b) { b.callbacks.back()({RequestStatus::Complete, nullptr}); }},
        {"failed", "youtube", [](FakeBridge& b) { b.callbacks.back()(RequestResult<VideoStream>::Failed()); }},
        {"no bridge", "vimeo", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Attached before the report. For the missing bridge there is no report, so RequestStreams
        // has to reject without outside help.
        provider.RequestStreams(Item(c.type)).Catch([&](const std::exception_ptr& e) { error = engine::FullText(e); });
        // The bridge is shared by the cases and its callbacks pile up, so a report goes to the
        // newest one.
        if (c.report) c.report(youtube);
        EXPECT_EQ(error, "System.OperationCanceledException: cant request video");
    }
}

// Recognition fills the projection and the picture size, as the Android side's detection would.
class RecognisingView : public VlcVideoPlayerView {
public:
    // Changes the description it is given and resolves with the same pointer. The promise is
    // settled on return, so the tests need no frames.
    engine::Promise<std::shared_ptr<LocalVideoItemDescription>> Recognize(
        std::shared_ptr<LocalVideoItemDescription> description) override {
        // Checked first, so a failed recognition leaves the description untouched.
        if (fail) return engine::Promise<std::shared_ptr<LocalVideoItemDescription>>::Rejected(engine::IOException("gone"));
        description->isPanoramic = true;
        description->width = 1920;
        description->height = 960;
        return engine::Promise<std::shared_ptr<LocalVideoItemDescription>>::Resolved(description);
    }
    // The playback calls do nothing and report a stopped, empty video, as these tests stop at the
    // request for streams.
    void PlayCurrentFile(const std::string&, bool) override {}
    void ResumeVideo() override {}
    void PauseVideo() override {}
    void SetActive(bool) override {}
    bool IsPlaying() override { return false; }
    void SetPosition(std::int64_t) override {}
    std::int64_t GetPosition() override { return 0; }
    std::int64_t GetDuration() override { return 0; }
    bool fail = false;
};

TEST_F(StreamsRequestProviderTest, AFileIsOneStreamOfItsPathAndSizeAfterRecognitionAndAFailurePassesThrough) {
    RecognisingView view;
    // The player works on this very view, so setting `fail` later changes the next recognition.
    LocalVideoStreamsRequestProvider local(std::make_shared<VlcVideoPlayer>(view));
    LocalVideoFileData data;
    // Only the path is given, so the 1920x960 expected below can come only from Recognize.
    data.set_path("/sdcard/Movies/beach.mp4");
    RequestProviderResult result;
    local.RequestStreams(std::make_shared<LocalVideoItemDescription>(data)).Then([&](const RequestProviderResult& r) { result = r; });
    ASSERT_EQ(result.VideoStreams.size(), 1u);
    const VideoStream& stream = result.VideoStreams[0];
    EXPECT_EQ(stream.Url(), "/sdcard/Movies/beach.mp4");
    EXPECT_EQ(stream.Width(), 1920);
    EXPECT_EQ(stream.Height(), 960);
    // A local file has neither a quality name nor a separate sound address, and both stay empty
    // rather than being made up from the size.
    EXPECT_EQ(stream.Quality(), "");
    EXPECT_EQ(stream.AudioUrl(), "");
    EXPECT_TRUE(result.EyeState.IsPanoramic);
    EXPECT_FALSE(result.IsHls);

    view.fail = true;
    std::string error;
    // A new description of the same file, so nothing recognised by the first request carries over.
    local.RequestStreams(std::make_shared<LocalVideoItemDescription>(data)).Catch([&](const std::exception_ptr& e) { error = engine::FullText(e); });
    // The view's own error arrives unchanged, whereas the remote provider replaces failures with
    // its own text.
    EXPECT_EQ(error, "System.IO.IOException: gone");
}

}  // namespace
}  // namespace corvalin
