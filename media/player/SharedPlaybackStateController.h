// A controller of shared playback state that holds the social API and does nothing else yet.
// Scene component, main thread only.
#pragma once

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "net/social/SocialApi.h"

namespace corvalin {

class SharedPlaybackStateController : public InjectedBehaviour {
public:
    SharedPlaybackStateController() = default;
    SharedPlaybackStateController(const SharedPlaybackStateController& other) : InjectedBehaviour(other) {}

    bool hasSocialApi() const { return static_cast<bool>(_socialApi); }

private:
    Inject<SocialApi> _socialApi{this};
};

}  // namespace corvalin
