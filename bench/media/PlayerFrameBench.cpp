// The player's own work in one frame while an online stream plays: the window's per-frame update
// (the playback's end check, which asks the Java player whether it plays, where it is and how long
// the stream is), the status label's buffering check and the texture pool's hand-over of the
// frame's pictures. The stream is devservices' 640 x 360 HLS clip of scripts/make-clips, played
// by the phone's stand-in through the real window, its back end and the projection. Between
// timed frames the engine and the media clock move one 60 Hz frame (not timed).
// "budget_fraction" is the mean frame's player work over a 90 Hz headset's frame budget of
// 11.1 ms (goal: below 0.02).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "devservices/DevServer.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "media/android/ExternalTexturesPool.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "media/player/ExoPlayerBridgeObserver.h"
#include "media/player/ExoVideoPlayerComponent.h"
#include "media/player/VideoPlayerWindowBuilder.h"
#include "media/player/VideoSpheresBuilder.h"
#include "sources/common/ServerApiBridge.h"

namespace {

using namespace corvalin;
using Clock = std::chrono::steady_clock;

std::string Clips() {
    static const std::string clips = [] {
        const pid_t child = fork();
        if (child == 0) {
            execl(CORVALIN_MAKE_CLIPS, CORVALIN_MAKE_CLIPS, CORVALIN_CLIPS_DIR, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return std::string(CORVALIN_CLIPS_DIR);
    }();
    return clips;
}

// Answers every stream request with the clip's HLS playlist.
class ClipBridge : public ServerApiBridge {
public:
    void RequestPlaylists(const PlaylistRequestParams&, ItemsCallback) override {}
    void RequestListOfVideos(const VideoByPlaylistRequestParams&, ItemsCallback) override {}
    void RequestListOfVideos(const VideoByKeywordsRequestParams&, ItemsCallback) override {}
    void RequestVideo(const VideoRequestParams&, StreamsCallback callback) override {
        callback(RequestResult<VideoStream>::Complete({std::make_shared<VideoStream>(url, 640, 360, "360p", "")}));
    }
    void RequestStream(const StreamRequestParams&, StreamCallback) override {}
    void GetVideoByProvider(const std::string&, std::int32_t, std::int32_t, const std::string&, ItemsCallback) override {}
    std::string url;
};

void BM_PlayerFrame(benchmark::State& state) {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    devservices::DevServer::Options options;
    options.clipsDir = Clips();
    devservices::DevServer server(options);
    server.Start();
    {
        android_side::Device device;
        AsyncManager::Create();
        auto pool = std::make_shared<WrappedExternalTexturesPool>();
        Container::RegisterInstance<IExternalTexturesPool>(pool);
        VideoSpheresComponent* spheres = VideoSpheresBuilder::Build(nullptr);
        spheres->gameObject()->SetActive(true);
        Container::RegisterInstance<VideoSpheres>(spheres->Presenter());
        auto* bridge = engine::GameObject::Create("Bridge")->AddComponent<ClipBridge>();
        bridge->url = server.clipsBaseUrl() + "hls360/index.m3u8";
        VideoPlayerComponent::SceneValues values;
        values.youkuBridge = bridge;
        VideoPlayerComponent* window = VideoPlayerWindowBuilder::Build(nullptr, values);
        auto item = std::make_shared<RemoteVideoItemDescription>();
        item->type = "youku";
        item->id = "clip";
        window->Open(item);
        window->Show();

        auto* streaming = window->gameObject()->GetComponentInChildren<ExoVideoPlayerComponent>(true);
        auto* label = streaming->gameObject()->GetComponent<ExoPlayerBridgeObserver>();
        ExternalTexturesPool* texturePool = pool->Wrapped();
        auto frame = [&] {
            device.Media().Advance(16);
            engine::Runtime::Tick(1.0f / 60.0f);
        };
        // Until the picture moves, then back to the start whenever the clip nears its end.
        const auto limit = Clock::now() + std::chrono::seconds(30);
        auto playback = window->Presenter()->Playback();
        while (!(playback->IsPlaying() && playback->CurrentTime() > 100) && Clock::now() < limit) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        double seconds = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            window->Update();
            label->Update();
            texturePool->Update();
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
            state.PauseTiming();
            if (playback->CurrentTime() > 3000) playback->Seek(200);
            frame();
            state.ResumeTiming();
        }
        state.counters["budget_fraction"] =
            state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) / 11.1e-3 : 0;
        state.counters["playing"] = playback->IsPlaying() ? 1 : 0;
        window->Close();
        engine::Runtime::Reset();
        Container::ResetForTests();
    }
    server.Stop();
}
BENCHMARK(BM_PlayerFrame)->Iterations(600);

}  // namespace
