// Fakes of what the player drives, for tests of the presenter and the providers: a back end whose
// play state, position and length the test sets, a provider and an advert whose promises the test
// settles, a view with buttons, and a recorder of the player's bus messages. Every fake writes what
// happens to it into one shared story, so a test can check the order across them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/EventPipe.h"
#include "core/events/HideStatusLabelEvent.h"
#include "core/events/OpenRecommendationEvent.h"
#include "core/events/ShowStatusLabelEvent.h"
#include "core/events/StopWatchEvent.h"
#include "engine/kernel/Event.h"
#include "media/player/IConcreteVideoPlayer.h"
#include "media/player/IVideoPlayer.h"
#include "media/player/IVideoPlayerButton.h"
#include "media/player/IVideoPlayerView.h"
#include "media/player/IVideoStreamsRequestProvider.h"
#include "social/ads/IMoPubNativeAdPresentation.h"

namespace corvalin::testing {

using Story = std::vector<std::string>;

// Its commands only add a story line: ResumeVideo leaves `playing` as it is, and after Seek(2500)
// CurrentTime still returns the old `time`. A test therefore sets the state itself before the code
// under test reads it, and raises `ready` and `texture` by hand. SetActive is the one command that
// also stores its value.
class FakeBackEnd : public IConcreteVideoPlayer {
public:
    // The story is kept by reference and must outlive the fake. The name starts each line, so two
    // back ends writing into one story stay apart.
    FakeBackEnd(Story& story, std::string name) : _story(story), _name(std::move(name)) {}

    void SetStream(const VideoStream& stream, bool isHls, bool keep) override {
        // A fake named "a" given a 640x360 stream with both flags set writes "a stream 640x360 hls
        // keep"; a false flag adds nothing. The address is left out, so a test that cares about it
        // can't learn it from the story.
        _story.push_back(_name + " stream " + std::to_string(stream.Width()) + "x" + std::to_string(stream.Height()) +
                         (isHls ? " hls" : "") + (keep ? " keep" : ""));
    }
    engine::EventToken AddOnVideoReady(std::function<void()> handler) override { return ready.Add(std::move(handler)); }
    void RemoveOnVideoReady(engine::EventToken token) override { ready.Remove(token); }
    void ResumeVideo() override { _story.push_back(_name + " resume"); }
    void PauseVideo() override { _story.push_back(_name + " pause"); }
    void Seek(std::int64_t ms) override { _story.push_back(_name + " seek " + std::to_string(ms)); }
    // The three reads write no line, so code that polls them each frame doesn't flood the story
    // and exact comparisons stay possible.
    bool IsPlaying() override { return playing; }
    std::int64_t CurrentTime() override { return time; }
    std::int64_t VideoLength() override { return length; }
    engine::EventToken AddOnRenderTextureReady(TextureHandler handler) override { return texture.Add(std::move(handler)); }
    void RemoveOnRenderTextureReady(engine::EventToken token) override { texture.Remove(token); }
    void SetActive(bool value) override {
        active = value;
        _story.push_back(_name + (value ? " shown" : " hidden"));
    }

    bool playing = false;
    bool active = false;
    std::int64_t time = 0;
    std::int64_t length = 0;
    engine::Event<> ready;
    engine::Event<const std::shared_ptr<engine::Texture>&> texture;

private:
    Story& _story;
    std::string _name;
};

// The running player as the panel buttons and the comment screens see it: the playback, session and
// spheres the test puts in.
class FakeVideoPlayer : public IVideoPlayer {
public:
    // The three getters return null until the test fills the matching field, so code under test
    // sees a player without a session unless one is put in.
    std::shared_ptr<IVideoPlayback> Playback() const override { return playback; }
    std::shared_ptr<IVideoPlayerSession> Session() const override { return session; }
    std::shared_ptr<corvalin::VideoSpheres> VideoSpheres() const override { return spheres; }

    std::shared_ptr<IVideoPlayback> playback;
    std::shared_ptr<IVideoPlayerSession> session;
    std::shared_ptr<corvalin::VideoSpheres> spheres;
};

// Each request gets a pending promise the test settles.
class FakeProvider : public IVideoStreamsRequestProvider {
public:
    // The item and its promise are added in the same call, so items[i] belongs to requests[i]. The
    // caller gets a copy of the stored promise, and settling requests[i] is how the test answers
    // it.
    engine::Promise<RequestProviderResult> RequestStreams(std::shared_ptr<VideoItemDescription> item) override {
        items.push_back(std::move(item));
        requests.emplace_back();
        return requests.back();
    }
    std::vector<std::shared_ptr<VideoItemDescription>> items;
    std::vector<engine::Promise<RequestProviderResult>> requests;
};

// An advert that stays open until the test settles its promise, so the steps before and after the
// advert can be checked apart.
class FakeAdvert : public IMoPubNativeAdPresentation {
public:
    // The predicate is stored without being called. A test can call cancels[i]() at a moment of
    // its choice to see whether the caller counts show i as cancelled.
    engine::Promise<MoPubAdState> ShowAd(std::function<bool()> cancelled) override {
        cancels.push_back(std::move(cancelled));
        shows.emplace_back();
        return shows.back();
    }
    std::vector<std::function<bool()>> cancels;
    std::vector<engine::Promise<MoPubAdState>> shows;
};

// Notes the three calls a button gets; the player passed to OnVideoStarted is ignored, so it may
// be any implementation.
class FakeButton : public IVideoPlayerButton {
public:
    FakeButton(Story& story, std::string name) : _story(story), _name(std::move(name)) {}
    corvalin::VideoWatchType VideoWatchType() const override { return VideoWatchType::All; }
    void OnVideoStarted(IVideoPlayer&) override { _story.push_back(_name + " started"); }
    void OnVideoEnded() override { _story.push_back(_name + " ended"); }
    void OnBeforeRequestStream() override { _story.push_back(_name + " before request"); }

private:
    Story& _story;
    std::string _name;
};

// The lists hold plain pointers and own nothing, so the buttons must live as long as the view is
// used. Both getters return the fields themselves, which lets a test add buttons after handing the
// view over.
class FakeView : public IVideoPlayerView {
public:
    // An empty map means that no source bridge can be found through this view.
    VideoApiBridgeMap VideoApiBridges() override { return {}; }
    const std::vector<IVideoPlayerButton*>& LocalButtons() override { return local; }
    const std::vector<IVideoPlayerButton*>& RemoteButtons() override { return remote; }
    std::vector<IVideoPlayerButton*> local;
    std::vector<IVideoPlayerButton*> remote;
};

// The player's bus messages, as story lines, for as long as it lives.
class BusRecorder : public IEventHandler<ShowStatusLabelEvent>,
                    public IEventHandler<HideStatusLabelEvent>,
                    public IEventHandler<StopWatchEvent>,
                    public IEventHandler<OpenRecommendationEvent> {
public:
    // Each message type has its own handler base, so `this` is registered once per type. Lines
    // appear only for messages sent after this point.
    explicit BusRecorder(Story& story) : _story(story) {
        EventPipe::Register<ShowStatusLabelEvent>(this);
        EventPipe::Register<HideStatusLabelEvent>(this);
        EventPipe::Register<StopWatchEvent>(this);
        EventPipe::Register<OpenRecommendationEvent>(this);
    }
    // Mirrors the constructor type by type; a registration left behind would point at a destroyed
    // recorder.
    ~BusRecorder() override {
        EventPipe::Unregister<ShowStatusLabelEvent>(this);
        EventPipe::Unregister<HideStatusLabelEvent>(this);
        EventPipe::Unregister<StopWatchEvent>(this);
        EventPipe::Unregister<OpenRecommendationEvent>(this);
    }
    void OnEvent(ShowStatusLabelEvent e) override { _story.push_back("status " + e.Message); }
    void OnEvent(HideStatusLabelEvent) override { _story.push_back("status hidden"); }
    // The std::string comes first because two character pointers can't be added; the result is
    // "stopwatch true" or "stopwatch false".
    void OnEvent(StopWatchEvent e) override { _story.push_back(std::string("stopwatch ") + (e.IsPlaying ? "true" : "false")); }
    void OnEvent(OpenRecommendationEvent) override { _story.push_back("recommendation"); }

private:
    Story& _story;
};

}  // namespace corvalin::testing
