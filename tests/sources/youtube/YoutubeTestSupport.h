// Pieces shared by the YouTube source's tests: a remote configuration whose safe filter a test
// flips, and the video settings pointed at a base address for the test's scope.
#pragma once

#include <atomic>
#include <iterator>
#include <string>

#include "core/config/IRemoteConfiguration.h"
#include "sources/common/VideoSourceSettings.h"

namespace corvalin::testing {

class SwitchableRemoteConfiguration : public IRemoteConfiguration {
public:
    std::atomic<bool> safeFilter{false};
    bool YoutubeSafeFilter() const override { return safeFilter; }
    bool CorvalinSafeFilter() const override { return false; }
    bool EnableYoutubeApp() const override { return true; }
    bool EnableVimeoApp() const override { return true; }
    bool EnableYoukuApp() const override { return true; }
    bool EnableDecks() const override { return true; }
    bool EnableReactionFilter() const override { return true; }
    bool EnableZoltSearch() const override { return true; }
    int ZoltPageLimit() const override { return 10000; }
    bool EnableZoltPageLimit() const override { return false; }
    bool EnableTracking() const override { return false; }
    std::string PromoVideoId() const override { return ""; }
};

// Points every video host at `base` for the scope; restores the previous hosts and key after.
class ScopedVideoHosts {
public:
    explicit ScopedVideoHosts(const std::string& base) {
        for (std::size_t i = 0; i < std::size(SETTINGS); ++i) _previous[i] = *SETTINGS[i];
        VideoSourceSettings::PointAt(base);
    }
    ~ScopedVideoHosts() {
        for (std::size_t i = 0; i < std::size(SETTINGS); ++i) *SETTINGS[i] = _previous[i];
    }

private:
    static constexpr std::string* SETTINGS[] = {
        &VideoSourceSettings::YoutubeWebHost,      &VideoSourceSettings::YoutubeDataApiHost,
        &VideoSourceSettings::YoutubeImageHost,    &VideoSourceSettings::YoukuOpenApiHost,
        &VideoSourceSettings::YoukuStreamInfoHost, &VideoSourceSettings::YoukuPlaylistHost,
        &VideoSourceSettings::FacebookWebHost,     &VideoSourceSettings::FacebookGraphHost,
        &VideoSourceSettings::YoutubeApiKey,
    };
    std::string _previous[std::size(SETTINGS)];
};

}  // namespace corvalin::testing
