// The presenter of the player window: chooses the online or the local playback by the item's watch
// type, shows the pre-roll advert while the streams are asked for, starts the first (smallest)
// stream when both are done, tells the panel buttons when a video starts and closes, and closes it.
//
// Each OpenVideo is one open with a number of its own: the outcome of the advert and the stream
// request acts only while that open is the current one and still open, so an outcome that arrives
// after CloseVideo starts nothing, even when another item has been opened since; and only the
// current open's outcome ends FetchingStreams. After the advert was followed (TransitionedToAd) the
// result waits for the window's next show (ResumeDeferredPlay); CloseVideo drops it.
//
// Made once by the window (through Create, which builds the providers and the advert card) and
// kept for the run; the view, the back ends and the buttons outlive it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "engine/async/Promise.h"
#include "media/player/IConcreteVideoPlayer.h"
#include "media/player/IVideoPlayer.h"
#include "media/player/IVideoPlayerSession.h"
#include "media/player/IVideoPlayerView.h"
#include "media/player/IVideoStreamsRequestProvider.h"
#include "media/player/MoPubNativeAdReferencesHolder.h"
#include "media/player/VideoPlayback.h"
#include "media/player/VideoSpheres.h"
#include "social/ads/IMoPubNativeAdPresentation.h"

namespace corvalin {

class ExoVideoPlayer;
class IVideoPlayerButton;
class VideoItemDescription;
class VlcVideoPlayer;

class VideoPlayer : public Injected, public IVideoPlayer, public std::enable_shared_from_this<VideoPlayer> {
public:
    static constexpr const char* TAG = "VideoPlayer";

    // The two playbacks' back ends and stream providers.
    struct BackEnds {
        std::shared_ptr<IConcreteVideoPlayer> remote;
        std::shared_ptr<IVideoStreamsRequestProvider> remoteProvider;
        std::shared_ptr<IConcreteVideoPlayer> local;
        std::shared_ptr<IVideoStreamsRequestProvider> localProvider;
    };

    // The window's presenter: the streaming back end with the view's bridges, the local-file back
    // end with its recognition, and an advert card when the references hold a view.
    static std::shared_ptr<VideoPlayer> Create(IVideoPlayerView& view, std::shared_ptr<ExoVideoPlayer> streaming,
                                               const MoPubNativeAdReferencesHolder& adReferences,
                                               std::shared_ptr<VlcVideoPlayer> local);

    // `advert` null: no advert is shown. Use through std::shared_ptr (the promise handlers hold
    // the player weakly).
    VideoPlayer(IVideoPlayerView& view, BackEnds backEnds, std::shared_ptr<IMoPubNativeAdPresentation> advert);

    // Once, when the window is first enabled: the online playback is current, and either back
    // end's picture texture goes on both eyes.
    void Init();
    // No effect while a video is open.
    void OpenVideo(std::shared_ptr<VideoItemDescription> description);
    void CloseVideo();
    // Cancels the advert, if it is still showing.
    void OnBack() { _cancelledByBack = true; }
    void ResetJustOpenedFlag() { _justOpened = false; }
    // Starts the result kept while the user was away in the advert, once it holds streams.
    void ResumeDeferredPlay();

    bool FetchingStreams() const { return _fetchingStreams; }
    bool JustOpened() const { return _justOpened; }
    bool HavingDeferredStreamResult() const { return _deferredVideoItemDescription != nullptr && !_justOpened; }
    const std::shared_ptr<VideoItemDescription>& DeferredVideoItemDescription() const {
        return _deferredVideoItemDescription;
    }
    bool IsOpen() const { return _open; }

    std::shared_ptr<IVideoPlayback> Playback() const override { return _playback; }
    std::shared_ptr<IVideoPlayerSession> Session() const override { return _session; }
    std::shared_ptr<corvalin::VideoSpheres> VideoSpheres() const override { return _videoSpheres.shared(); }

    const std::shared_ptr<VideoPlayback>& RemotePlayback() const { return _remotePlayback; }
    const std::shared_ptr<VideoPlayback>& LocalPlayback() const { return _localPlayback; }
    const std::shared_ptr<IMoPubNativeAdPresentation>& AdPresentation() const { return _advert; }

private:
    // Always resolves: a skipped, failed or cancelled advert counts as AdShown.
    engine::Promise<MoPubAdState> ShowAds();
    bool IsCheckForAdAvailabilityFailed() const;
    void PlayStreamResult(const std::shared_ptr<VideoItemDescription>& description, const RequestProviderResult& result);
    void OpenRecommendation(const std::shared_ptr<VideoItemDescription>& description);
    // Buttons and playback for the item's watch type; the back end shown.
    void SelectPlayback(const VideoItemDescription& description);
    bool IsCurrentOpen(std::uint64_t open) const { return _open && open == _openNumber; }

    IVideoPlayerView& _view;
    Inject<corvalin::VideoSpheres> _videoSpheres{this};
    std::shared_ptr<VideoPlayback> _remotePlayback;
    std::shared_ptr<VideoPlayback> _localPlayback;
    std::shared_ptr<IMoPubNativeAdPresentation> _advert;
    std::vector<IVideoPlayerButton*> _currentButtons;
    std::shared_ptr<VideoPlayback> _playback;
    std::shared_ptr<IVideoPlayerSession> _session;
    bool _fetchingStreams = false;
    bool _cancelledByBack = false;
    bool _open = false;
    bool _justOpened = false;
    std::uint64_t _openNumber = 0;
    RequestProviderResult _deferredStreamResult;
    std::shared_ptr<VideoItemDescription> _deferredVideoItemDescription;
};

}  // namespace corvalin
