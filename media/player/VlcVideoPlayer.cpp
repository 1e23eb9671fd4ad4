/*
 * Starts the file through the view; if that throws, readiness is not raised.
 */
#include "media/player/VlcVideoPlayer.h"

namespace corvalin {

void VlcVideoPlayer::SetStream(const VideoStream& stream, bool isHls, bool) {
    _view.PlayCurrentFile(stream.Url(), isHls);
    _onVideoReady.Invoke();
}

}  // namespace corvalin
