// The twelve remote switches of the app, each with its built-in default until the remote file has
// been read. Main thread only.
#pragma once

#include <string>

#include "core/di/Interfaces.h"

namespace corvalin {

class IRemoteConfiguration {
public:
    CORVALIN_INTERFACES(IRemoteConfiguration);
    virtual ~IRemoteConfiguration() = default;
    virtual bool YoutubeSafeFilter() const = 0;
    virtual bool CorvalinSafeFilter() const = 0;
    virtual bool EnableYoutubeApp() const = 0;
    virtual bool EnableVimeoApp() const = 0;
    virtual bool EnableYoukuApp() const = 0;
    virtual bool EnableDecks() const = 0;
    virtual bool EnableReactionFilter() const = 0;
    virtual bool EnableZoltSearch() const = 0;
    virtual int ZoltPageLimit() const = 0;
    virtual bool EnableZoltPageLimit() const = 0;
    virtual bool EnableTracking() const = 0;
    virtual std::string PromoVideoId() const = 0;
};

}  // namespace corvalin
