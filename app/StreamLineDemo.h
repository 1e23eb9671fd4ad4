// The desktop host's line for an online video's streams: when the player starts an online item,
// "stream TYPE:ID: N streams, playing WxH URL" (the stream it plays, the smallest); when the open
// fails, "stream TYPE:ID failed: TEXT" with the status label's text. Once per open. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallStreamLineDemo(DesktopHost& host);

}  // namespace corvalin::host
