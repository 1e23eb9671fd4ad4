// The desktop host's view of an online video's streams: when the player starts a session for an
// item of a video source (youtube, youku, vimeo, facebook, ...), prints "stream TYPE:ID: N streams,
// playing WxH URL"; when the player shows an error for such an item instead, "stream TYPE:ID: " and
// the error. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallSourceStreamsDemo(DesktopHost& host);

}  // namespace corvalin::host
