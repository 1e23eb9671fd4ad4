/*
 * Runs a video from opening to closing. OpenVideo picks the playback and buttons for the item and
 * waits for both an advert and the streams; PlayStreamResult then builds the session, tells the
 * buttons and resumes. If the viewer left through the advert, the result is stored and
 * ResumeDeferredPlay plays it later. Each accepted open takes a new _openNumber, which the
 * asynchronous callbacks carry so that a late answer to an earlier open is dropped. Those
 * callbacks hold weak pointers, so the player must be owned by a shared_ptr, and Init must run
 * before the first open.
 */
#include "media/player/VideoPlayer.h"

#include <string>
#include <tuple>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/async/PromiseExt.h"
#include "core/config/FireBaseConfiguration.h"
#include "core/events/EventPipe.h"
#include "core/events/HideStatusLabelEvent.h"
#include "core/events/OpenRecommendationEvent.h"
#include "core/events/ShowStatusLabelEvent.h"
#include "core/startup/AppState.h"
#include "engine/kernel/Exceptions.h"
#include "media/player/ExoVideoPlayer.h"
#include "media/player/IVideoPlayerButton.h"
#include "media/player/LocalVideoStreamsRequestProvider.h"
#include "media/player/RemoteVideoStreamsRequestProvider.h"
#include "media/player/VideoPlayerSession.h"
#include "media/player/VlcVideoPlayer.h"
#include "social/ads/MoPubNativeAdLoader.h"
#include "social/ads/MoPubNativeAdPresentationBuilder.h"
#include "social/ads/NativeAdView.h"
#include "sources/items/VideoItemDescription.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

std::shared_ptr<VideoPlayer> VideoPlayer::Create(IVideoPlayerView& view, std::shared_ptr<ExoVideoPlayer> streaming,
                                                 const MoPubNativeAdReferencesHolder& adReferences,
                                                 std::shared_ptr<VlcVideoPlayer> local) {
    // Without an ad view the advert stays null, and ShowAds then skips adverts altogether.
    std::shared_ptr<IMoPubNativeAdPresentation> advert;
    if (adReferences.AdView) {
        advert = MoPubNativeAdPresentationBuilder().WithCloseButton(adReferences.CloseButton).BuildWithView(adReferences.AdView);
    }
    BackEnds backEnds;
    backEnds.remote = streaming;
    backEnds.remoteProvider = std::make_shared<RemoteVideoStreamsRequestProvider>(view.VideoApiBridges());
    backEnds.local = local;
    // The local back end is also handed to its stream provider, so both work on the same player.
    backEnds.localProvider = std::make_shared<LocalVideoStreamsRequestProvider>(local);
    return std::make_shared<VideoPlayer>(view, std::move(backEnds), std::move(advert));
}

VideoPlayer::VideoPlayer(IVideoPlayerView& view, BackEnds backEnds, std::shared_ptr<IMoPubNativeAdPresentation> advert)
    : _view(view), _advert(std::move(advert)), _deferredStreamResult(RequestProviderResult::Empty) {
    // The spheres are looked up once and held by the handler; if there are none at this moment,
    // the handler stays without effect.
    std::shared_ptr<corvalin::VideoSpheres> spheres = _videoSpheres.shared();
    auto ready = [spheres] {
        if (spheres) spheres->SetActive(true);
    };
    _remotePlayback = std::make_shared<VideoPlayback>(std::move(backEnds.remote), std::move(backEnds.remoteProvider), ready);
    _localPlayback = std::make_shared<VideoPlayback>(std::move(backEnds.local), std::move(backEnds.localProvider), ready);
}

// Both back ends draw to the same spheres, so both are connected here whichever one plays. The
// remote playback is only the starting choice until SelectPlayback runs.
void VideoPlayer::Init() {
    _playback = _remotePlayback;
    std::shared_ptr<corvalin::VideoSpheres> spheres = _videoSpheres.shared();
    auto toSpheres = [spheres](const std::shared_ptr<engine::Texture>& texture) {
        if (spheres) spheres->SetRenderTexture(texture);
    };
    _remotePlayback->Player().AddOnRenderTextureReady(toSpheres);
    _localPlayback->Player().AddOnRenderTextureReady(toSpheres);
}

// _currentButtons is kept until the next selection, so CloseVideo reaches the same buttons that
// were told of the start.
void VideoPlayer::SelectPlayback(const VideoItemDescription& description) {
    if (description.videoWatchType() == VideoWatchType::Local) {
        _currentButtons = _view.LocalButtons();
        _playback = _localPlayback;
    } else {
        _currentButtons = _view.RemoteButtons();
        _playback = _remotePlayback;
    }
    _playback->Player().SetActive(true);
}

void VideoPlayer::OpenVideo(std::shared_ptr<VideoItemDescription> description) {
    _cancelledByBack = false;
    // An open video is not replaced: the call is ignored until CloseVideo has run.
    if (_open || !description) return;
    _open = true;
    const std::uint64_t open = ++_openNumber;
    SelectPlayback(*description);

    std::weak_ptr<VideoPlayer> weak = weak_from_this();
    // Handlers run in subscription order, so the recommendation is posted before the handler below
    // closes the video. Local and promotional items get no closing handler and stay open at their
    // end.
    _playback->AddOnVideoEnded([weak, description] {
        if (auto self = weak.lock()) self->OpenRecommendation(description);
    });
    if (description->videoWatchType() != VideoWatchType::Local && !description->IsPromoVideo) {
        _playback->AddOnVideoEnded([weak] {
            if (auto self = weak.lock()) self->CloseVideo();
        });
    }
    for (IVideoPlayerButton* button : _currentButtons) button->OnBeforeRequestStream();

    // This must come before RequestStreams, which passes the stored description to the provider.
    _playback->SetVideoItemDescription(description);
    _justOpened = true;
    // Stored already here, so ResumeDeferredPlay can find the item while its streams are still
    // being fetched.
    _deferredVideoItemDescription = description;
    EventPipe::Post(ShowStatusLabelEvent{LocalisationProvider::GetResourceString("loading")});

    _fetchingStreams = true;
    auto both = PromiseExt::TupleAll(std::make_tuple(ShowAds(), _playback->RequestStreams()));
    // A failed request goes to the second handler; the Catch at the end logs what the handlers
    // themselves throw.
    both.Then(
            [weak, open, description](const std::tuple<MoPubAdState, RequestProviderResult>& outcome) {
                auto self = weak.lock();
                if (!self) return;
                // Only the number is compared, so the flag is cleared even if this open was closed
                // meanwhile, while a newer open's flag is left alone.
                if (open == self->_openNumber) self->_fetchingStreams = false;
                if (!self->IsCurrentOpen(open)) return;
                const auto& [adState, result] = outcome;
                AppLog::d(TAG, "Finished fetching streams and showing ads. adsTate is " + NameOf(adState));
                // The viewer is away in the advert, so nothing starts playing. The stored streams
                // are what ResumeDeferredPlay waits for.
                if (adState == MoPubAdState::TransitionedToAd) {
                    self->_deferredStreamResult = result;
                    self->_deferredVideoItemDescription = description;
                    AppLog::d(TAG,
                              "We've been quit into native ad. Provide deferred streams to the use in "
                              "ResumeDeferredPlay call and quit");
                    return;
                }
                self->PlayStreamResult(description, result);
                self->_deferredStreamResult = RequestProviderResult::Empty;
                self->_deferredVideoItemDescription = nullptr;
            },
            [weak, open](const std::exception_ptr& error) {
                auto self = weak.lock();
                if (!self) return;
                if (open == self->_openNumber) self->_fetchingStreams = false;
                if (!self->IsCurrentOpen(open)) return;
                const std::string text =
                    "Error occured when showing ads and fetching streams: " + engine::Message(error);
                EventPipe::Post(ShowStatusLabelEvent{text});
                AppLog::e(TAG, engine::Clip(text));
            })
        .Catch([](const std::exception_ptr& error) { AppLog::e(TAG, engine::Clip(engine::FullText(error))); });
}

// Two failed loads still allow another try; from the third on, adverts are skipped.
bool VideoPlayer::IsCheckForAdAvailabilityFailed() const {
    return !FireBaseConfiguration::IsMoneyEnabled() || MoPubNativeAdLoader::FailCount() > 2 || AppState::WorkOffline() ||
           !_advert;
}

engine::Promise<MoPubAdState> VideoPlayer::ShowAds() {
    // Reporting AdShown at once lets playback depend on the streams alone. The Catch below does
    // the same for a failed advert, so it cannot reject the pair and block the video.
    if (IsCheckForAdAvailabilityFailed()) return engine::Promise<MoPubAdState>::Resolved(MoPubAdState::AdShown);
    std::weak_ptr<VideoPlayer> weak = weak_from_this();
    const std::uint64_t open = _openNumber;
    // The advert of an open that has been closed since is cancelled as well.
    return _advert
        ->ShowAd([weak, open] {
            auto self = weak.lock();
            return !self || self->_cancelledByBack || !self->IsCurrentOpen(open);
        })
        .Catch([](const std::exception_ptr&) { return MoPubAdState::AdShown; });
}

void VideoPlayer::PlayStreamResult(const std::shared_ptr<VideoItemDescription>& description,
                                   const RequestProviderResult& result) {
    AppLog::d(TAG, "PlayStreamResult::: 1 :::Entry");
    if (std::shared_ptr<corvalin::VideoSpheres> spheres = _videoSpheres.shared()) {
        spheres->SetEyeState(result.EyeState);
        // The first stream gives the size, matching the index 0 with which the session starts. An
        // empty list leaves the spheres' size unchanged.
        if (!result.VideoStreams.empty()) {
            const engine::Vector2 dimensions = result.VideoStreams.front().Dimensions();
            spheres->SetDimensions(dimensions.x, dimensions.y);
        }
    }
    EventPipe::Post(HideStatusLabelEvent{});
    AppLog::d(TAG, "PlayStreamResult::: 2 :::Create Session");
    // The session has to exist before the buttons are told, as they ask the player for it in
    // OnVideoStarted. Resuming comes last, so their subscriptions are in place by then.
    _session = std::make_shared<VideoPlayerSession>(
        _playback, description, std::make_shared<const std::vector<VideoStream>>(result.VideoStreams), 0);
    AppLog::d(TAG, "PlayStreamResult::: 3 :::Notify Buttons");
    for (IVideoPlayerButton* button : _currentButtons) button->OnVideoStarted(*this);
    AppLog::d(TAG, "PlayStreamResult::: 4 :::Resume Video");
    _playback->ResumeVideo();
}

// Without a stored item, as after CloseVideo or once the streams have been played, this does
// nothing beyond clearing the cancel flag. It takes no new open number, so the request already
// running still counts as current.
void VideoPlayer::ResumeDeferredPlay() {
    _cancelledByBack = false;
    AppLog::d(TAG, "Called ResumeDeferredPlay");
    std::shared_ptr<VideoItemDescription> description = _deferredVideoItemDescription;
    if (!description) return;
    SelectPlayback(*description);
    for (IVideoPlayerButton* button : _currentButtons) button->OnBeforeRequestStream();
    _playback->SetVideoItemDescription(description);
    _open = true;
    // The end handlers OpenVideo subscribed for this item are still in place.
    const std::uint64_t open = _openNumber;
    std::weak_ptr<VideoPlayer> weak = weak_from_this();
    // The viewer may return before the streams arrive, so this waits for a non-empty list. The
    // wait also ends when the open is no longer current, which is why the continuation checks
    // again before playing.
    IPromiseExtentions::LogCatch(AsyncManager::WaitUntil([weak, open] {
                                     auto self = weak.lock();
                                     return !self || !self->IsCurrentOpen(open) ||
                                            !self->_deferredStreamResult.VideoStreams.empty();
                                 }).Then([weak, open, description] {
        auto self = weak.lock();
        if (!self || !self->IsCurrentOpen(open) || self->_deferredVideoItemDescription != description) return;
        // A copy, because a button handler that closes the video during PlayStreamResult would
        // overwrite the stored result.
        RequestProviderResult result = self->_deferredStreamResult;
        self->PlayStreamResult(description, result);
        AppLog::d(TAG, "ResumeDeferredPlay::: 3 :::PlayStreamResult");
        self->_deferredStreamResult = RequestProviderResult::Empty;
        self->_deferredVideoItemDescription = nullptr;
    }));
}

// OpenVideo subscribes this for each item, so the choice of items that lead to a recommendation is
// made here.
void VideoPlayer::OpenRecommendation(const std::shared_ptr<VideoItemDescription>& description) {
    if (description->videoWatchType() == VideoWatchType::Remote && !description->IsPromoVideo) {
        EventPipe::Post(OpenRecommendationEvent{description});
    }
}

void VideoPlayer::CloseVideo() {
    if (!_open) return;
    // Cleared first, so a handler below that calls CloseVideo again returns at once.
    _open = false;
    _deferredStreamResult = RequestProviderResult::Empty;
    _deferredVideoItemDescription = nullptr;
    // This often runs inside the end event itself; the raise in progress still finishes its
    // handlers. Without clearing, the next open on this playback would also run this item's end
    // handlers.
    _playback->ClearEvents();
    _playback->Player().SetActive(false);
    if (std::shared_ptr<corvalin::VideoSpheres> spheres = _videoSpheres.shared()) spheres->SetActive(false);
    for (IVideoPlayerButton* button : _currentButtons) button->OnVideoEnded();
}

}  // namespace corvalin
