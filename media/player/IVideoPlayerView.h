// The player window as its presenter sees it: the online sources' bridges by source type and the
// panel buttons for each kind of item. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace corvalin {

class IRemoteVideoSourceApiBridge;
class IVideoPlayerButton;

// Source type ("youtube", "youku", ...) to its bridge. The bridges are scene components that live
// for the run with the window.
using VideoApiBridgeMap = std::map<std::string, IRemoteVideoSourceApiBridge*>;

class IVideoPlayerView {
public:
    virtual ~IVideoPlayerView() = default;

    // A new map on each call.
    virtual VideoApiBridgeMap VideoApiBridges() = 0;
    virtual const std::vector<IVideoPlayerButton*>& LocalButtons() = 0;
    virtual const std::vector<IVideoPlayerButton*>& RemoteButtons() = 0;
};

}  // namespace corvalin
