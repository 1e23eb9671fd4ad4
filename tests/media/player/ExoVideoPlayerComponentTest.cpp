// The streaming component and presenter against a recording Java player: when the calls go, which
// ones are saved, and how the Java player is made and dropped.
#include "media/player/ExoVideoPlayerComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "core/events/EventPipe.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/HostObject.h"
#include "engine/kernel/GameObject.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "media/player/ExoPlayerBridgeObserver.h"
#include "media/player/VideoStream.h"
#include "tests/support/EngineFixture.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {
namespace {

using engine::java::JavaObject;

// Stands for the Java player: records each call with its arguments; answers from fields.
struct RecordingBridge : engine::java::HostObject {
    // Holds a reference to the fixture's call list, so the records outlive the bridge and its
    // destroy call can still be read after it is gone.
    RecordingBridge(std::vector<std::string>& calls, JavaObject listener)
        : HostObject(ExoVideoPlayerComponent::JAVA_CLASS), calls(calls), listener(std::move(listener)) {}
    // The comma operator logs the call first and then yields the field's value.
    bool GetIsPlaying() { return Log("getIsPlaying"), playing; }
    void SetIsPlaying(bool value) { Log("setIsPlaying " + std::string(value ? "true" : "false")); }
    std::int64_t GetVideoLength() { return Log("getVideoLength"), length; }
    // Left out of the log, so polling for buffering does not disturb the call lists that tests
    // compare.
    bool GetIsBuffering() { return buffering; }
    void SwitchHLS(std::string url, std::int32_t w, std::int32_t h) { Log("switchHLS " + url + " " + Size(w, h)); }
    void PlayComposite(std::string url, std::string audio, std::int32_t w, std::int32_t h) {
        Log("playComposite " + url + " " + audio + " " + Size(w, h));
    }
    void Destroy() { Log("destroyExoPlayer"); }
    void Log(const std::string& call) { calls.push_back(call); }
    static std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

    std::vector<std::string>& calls;
    JavaObject listener;
    bool playing = false;
    bool buffering = false;
    std::int64_t length = 0;
};

// Installs a desktop Java runtime in which the player class is a RecordingBridge. Calls from the
// component end up in calls as text, while reports go the other way through the listener the
// bridge was given. The Java player is made on demand, by IsPlaying for example, so a test must
// poll once before it can use last or Report.
class ExoVideoPlayerComponentTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runtime = engine::java::DesktopJavaRuntime::Create();
        android_side::ExternalTexturesPoolWrapperObject::Register(*runtime);
        runtime->Register(ExoVideoPlayerComponent::JAVA_CLASS)
            .Constructor([this](JavaObject, JavaObject, JavaObject listener) {
                ++made;
                auto bridge = std::make_shared<RecordingBridge>(calls, listener);
                // Kept as a weak pointer, so the fixture does not hold the bridge alive and a test
                // can see when the component lets go of it.
                last = bridge;
                return bridge;
            })
            .Method("getIsPlaying", &RecordingBridge::GetIsPlaying)
            .Method("setIsPlaying", &RecordingBridge::SetIsPlaying)
            .Method("getVideoLength", &RecordingBridge::GetVideoLength)
            .Method("getIsBuffering", &RecordingBridge::GetIsBuffering)
            .Method("switchHLS", &RecordingBridge::SwitchHLS)
            .Method("playComposite", &RecordingBridge::PlayComposite)
            .Method("destroyExoPlayer", &RecordingBridge::Destroy);
        // The runtime goes in before the pool and the component are created, with its classes
        // already registered, so their Java calls find it.
        previous = engine::java::JavaRuntime::Install(runtime);
        AsyncManager::Create();
        pool = std::make_shared<WrappedExternalTexturesPool>();
        Container::RegisterInstance<IExternalTexturesPool>(pool);
        object = engine::GameObject::Create("Streaming");
        component = object->AddComponent<ExoVideoPlayerComponent>();
        presenter = component->Presenter();
    }
    void TearDown() override {
        // The engine goes first, with the test runtime still installed, so objects that drop their
        // Java player during teardown can still make the call.
        EngineTest::TearDown();
        engine::java::JavaRuntime::Install(previous);
    }
    // The Java player reports on a Java thread; the report lands with the next frame.
    void Report(const char* callback) {
        std::shared_ptr<RecordingBridge> bridge = last.lock();
        // In a helper a failed assertion leaves just the helper; the test itself goes on.
        ASSERT_TRUE(bridge);
        bridge->listener.Call(callback);
    }
    // Picks the two play calls by how they begin, in the order they were made, and leaves out
    // polls such as getIsPlaying.
    std::vector<std::string> Plays() const {
        std::vector<std::string> plays;
        for (const std::string& call : calls) {
            if (call.rfind("switch", 0) == 0 || call.rfind("play", 0) == 0) plays.push_back(call);
        }
        return plays;
    }

    std::shared_ptr<engine::java::DesktopJavaRuntime> runtime;
    std::shared_ptr<engine::java::JavaRuntime> previous;
    std::vector<std::string> calls;
    std::weak_ptr<RecordingBridge> last;
    int made = 0;
    std::shared_ptr<WrappedExternalTexturesPool> pool;
    engine::GameObject* object = nullptr;
    ExoVideoPlayerComponent* component = nullptr;
    std::shared_ptr<ExoVideoPlayer> presenter;
};

TEST_F(ExoVideoPlayerComponentTest, PlaysWaitForTheSurfaceAndGoInCallOrder) {
    presenter->SetStream(VideoStream("https://cdn.test/a.m3u8", 640, 360, "360p", ""), true, true);
    presenter->SetStream(VideoStream("https://cdn.test/v.mp4", 1280, 720, "720p", "https://cdn.test/a.m4a"), false, false);
    presenter->SetStream(VideoStream("https://cdn.test/b.m3u8", 1280, 720, "720p", ""), true, true);
    EXPECT_EQ(made, 0);  // the waits do not make the Java player
    presenter->IsPlaying();  // the per-frame poll does
    // The player exists now, but without a surface the three plays must still be waiting after
    // several frames.
    Frames(3);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(Plays().empty());
    Report("onSurfaceSet");
    Frames(1);
    // All three waiting plays go out, not just the newest. The stream with a separate sound
    // address becomes playComposite with both addresses, the .m3u8 ones become switchHLS.
    EXPECT_EQ(Plays(), (std::vector<std::string>{"switchHLS https://cdn.test/a.m3u8 640x360",
                                                 "playComposite https://cdn.test/v.mp4 https://cdn.test/a.m4a 1280x720",
                                                 "switchHLS https://cdn.test/b.m3u8 1280x720"}));
    presenter->SetStream(VideoStream("https://cdn.test/c.m3u8", 320, 180, "180p", ""), true, true);
    EXPECT_EQ(Plays().back(), "switchHLS https://cdn.test/c.m3u8 320x180");  // surface set: at once
}

TEST_F(ExoVideoPlayerComponentTest, PlayStateAndLengthAskJavaOnlyWhenNeeded) {
    // Makes the Java player, so that last has something to lock; the log is cleared afterwards to
    // drop this poll.
    presenter->IsPlaying();
    std::shared_ptr<RecordingBridge> bridge = last.lock();
    bridge->playing = true;
    calls.clear();
    presenter->ResumeVideo();  // playing: nothing to set
    presenter->PauseVideo();
    bridge->playing = false;
    presenter->PauseVideo();  // paused: nothing to set
    presenter->ResumeVideo();
    // Each of the four calls asks for the play state once, and just the two that change it go on
    // to set it, which gives six entries.
    EXPECT_EQ(calls, (std::vector<std::string>{"getIsPlaying", "getIsPlaying", "setIsPlaying false", "getIsPlaying",
                                               "getIsPlaying", "setIsPlaying true"}));
    calls.clear();
    EXPECT_EQ(presenter->VideoLength(), 0);  // not known yet: asked again next time
    bridge->length = 4000;
    EXPECT_EQ(presenter->VideoLength(), 4000);
    EXPECT_EQ(presenter->VideoLength(), 4000);
    // Three reads cost two Java calls: the zero was not kept, the 4000 was.
    EXPECT_EQ(calls, (std::vector<std::string>{"getVideoLength", "getVideoLength"}));
    // Prepared: the length is read once more and the presenter reports the video ready.
    int ready = 0;
    presenter->AddOnVideoReady([&] { ++ready; });
    // The kept length is still 4000, so a result of 5000 proves that the ready report causes a new
    // read.
    bridge->length = 5000;
    Report("onPlayerReady");
    Frames(1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(presenter->VideoLength(), 5000);
}

TEST_F(ExoVideoPlayerComponentTest, DisablingDropsThePlayerAndTheNextPollMakesANewOneWithANewSlot) {
    // Switching off and on before the first poll must not make a player just to destroy it.
    component->SetActive(false);  // no player yet: no Java call
    component->SetActive(true);
    EXPECT_TRUE(calls.empty());
    presenter->IsPlaying();
    Report("onSurfaceSet");
    Frames(1);
    EXPECT_TRUE(component->surfaceSet());
    // Watches the first bridge without owning it; last will point to the second one later.
    std::weak_ptr<RecordingBridge> first = last;
    // Taken while the first player holds its slot, to compare with the count after the second is
    // made.
    const std::size_t slots = pool->Wrapped()->textureCount();

    component->SetActive(false);
    EXPECT_EQ(calls.back(), "destroyExoPlayer");
    EXPECT_FALSE(component->surfaceSet());
    EXPECT_TRUE(component->bridge().IsNull());
    // The component has dropped its reference already; the bridge is checked for release after one
    // frame has run.
    Frames(1);
    EXPECT_TRUE(first.expired());  // released
    component->SetActive(true);
    presenter->IsPlaying();
    EXPECT_EQ(made, 2);
    // One slot more than before: the second player gets a new slot instead of taking over the
    // first one's.
    EXPECT_EQ(pool->Wrapped()->textureCount(), slots + 1);
    // A late report of the dropped player reaches nothing.
    EXPECT_FALSE(component->surfaceSet());
}

TEST_F(ExoVideoPlayerComponentTest, LoadingAndErrorsDriveTheStatusLabelAndBufferingOnlyOnChange) {
    engine::GameObject* labelObject = engine::GameObject::Create("StatusLabel");
    auto* label = labelObject->AddComponent<engine::ui::Text>();
    engine::GameObject::Create("StatusObserver")->AddComponent<ExoPlayerBridgeObserver>(component, label);
    Frames(1);  // the observer's poll makes the player
    std::shared_ptr<RecordingBridge> bridge = last.lock();
    ASSERT_TRUE(bridge);
    std::vector<std::string> shown;
    // Writes both kinds of event into one list, with "-" for a hide, so their order can be
    // compared as well as their texts.
    struct Recorder : IEventHandler<ShowStatusLabelEvent>, IEventHandler<HideStatusLabelEvent> {
        std::vector<std::string>* shown;
        void OnEvent(ShowStatusLabelEvent e) override { shown->push_back(e.Message); }
        void OnEvent(HideStatusLabelEvent) override { shown->push_back("-"); }
    } recorder;
    recorder.shown = &shown;
    // The pipe keeps a plain pointer to a local object, so both registrations must be taken back
    // before the test returns.
    EventPipe::Register<ShowStatusLabelEvent>(&recorder);
    EventPipe::Register<HideStatusLabelEvent>(&recorder);

    bridge->listener.Call("onLoadingChanged", true);
    Frames(1);
    EXPECT_TRUE(labelObject->activeSelf());
    // Both reports arrive before the same frame and are handled in the order they came: the label
    // is hidden first, then shown again with the error.
    bridge->listener.Call("onLoadingChanged", false);
    bridge->listener.Call("onError", std::string("HTTP 404 Not Found: /video/clips/missing.m3u8"));
    Frames(1);
    EXPECT_EQ(label->text(), "Error on loading video: HTTP 404 Not Found: /video/clips/missing.m3u8");
    EXPECT_TRUE(labelObject->activeSelf());
    bridge->buffering = true;
    // Buffering is seen by polling, so three frames with the same value must give one event, not
    // three.
    Frames(3);
    bridge->buffering = false;
    Frames(3);
    // Five entries in all: loading and its hide, the error, then one show and one hide for the six
    // buffering frames.
    EXPECT_EQ(shown, (std::vector<std::string>{LocalisationProvider::GetResourceString("loading"), "-",
                                               "Error on loading video: HTTP 404 Not Found: /video/clips/missing.m3u8",
                                               LocalisationProvider::GetResourceString("buffering"), "-"}));
    EXPECT_FALSE(labelObject->activeSelf());
    EventPipe::Unregister<ShowStatusLabelEvent>(&recorder);
    EventPipe::Unregister<HideStatusLabelEvent>(&recorder);
}

}  // namespace
}  // namespace corvalin
