// The Java streaming player's callbacks as the app handles them, once handed to the main thread
// (ExoVideoPlayerComponent's listener proxy does the handing). Main thread only.
#pragma once

#include <string>

namespace corvalin {

class IExoPlayerBridgeListener {
public:
    virtual ~IExoPlayerBridgeListener() = default;
    virtual void OnSurfaceSet() = 0;
    virtual void OnPlayerReady() = 0;
    virtual void OnPlaybackParametersChanged(float speed, float pitch, bool skipSilence) = 0;
    virtual void OnSeekProcessed() = 0;
    virtual void OnError(const std::string& errorText) = 0;
    virtual void OnLoadingChanged(bool loading) = 0;
    virtual void OnShuffleModeChanged(bool shuffleModeEnabled) = 0;
    virtual void OnPeriodChangedPositionDiscontinuity() = 0;
    virtual void OnAdvertisementEnterPositionDiscontinuity() = 0;
    virtual void OnSeekOccuredPositionDiscontinuity() = 0;
    virtual void OnSeekAdjustedPositionDiscontinuity() = 0;
    virtual void OnInternalPositionDiscontinuity() = 0;
    virtual void OnRepeatModeSetOff() = 0;
    virtual void OnRepeatModeSetOne() = 0;
    virtual void OnRepeatModeSetAll() = 0;
    virtual void OnVideoPrepared() = 0;
    virtual void OnVideoReset() = 0;
    virtual void OnTimelineChanged() = 0;
};

}  // namespace corvalin
