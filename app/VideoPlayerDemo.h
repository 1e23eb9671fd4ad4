// The desktop host's view of the video player: prints "video: STATE" each time the player window's
// video changes state (loading, playing, paused, seek, ended, closed, the error text) and, while it
// plays, once a second of the video, e.g. "video: playing 00:01 / 00:04 quality - 640x360" (the
// quality label, when the stream has one, follows "quality"). For an online item it also prints,
// once per open, "stream TYPE:ID: N streams, playing WxH URL" (the stream it plays) or, when the
// open fails, "stream TYPE:ID failed: TEXT". While a video is open the host's
// frames keep to real time, so the phone's decoders keep up with the media clock. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallVideoPlayerDemo(DesktopHost& host);

}  // namespace corvalin::host
