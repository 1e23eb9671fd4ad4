// The remote switches: defaults until "remote-config-cardboard.json" has been read once from the
// static content host (and cached as "remote-config.json" in the data folder, never refreshed).
// Getters: main thread. The load runs on a worker task and swaps the parsed object in as a whole.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "core/config/IPlatformConfiguration.h"
#include "core/config/IRemoteConfiguration.h"
#include "engine/async/Promise.h"
#include "engine/json/JSONNode.h"
#include "net/fetch/IFetcher.h"

namespace corvalin {

class RemoteConfiguration : public IRemoteConfiguration {
public:
    static constexpr const char* TAG = "RemoteConfiguration";
    static constexpr const char* CACHE_FILE_NAME = "remote-config.json";
    static constexpr const char* DEFAULT_PROMO_VIDEO_ID = "youtube:Xo1XpWpbNHg";

    RemoteConfiguration(std::shared_ptr<IFetcher> fetcher,
                        std::shared_ptr<IPlatformConfigurationInternal> platformConfiguration);

    // Loads on a worker task; always resolves (every failure is logged inside).
    engine::Promise<> Load();
    // The load itself, on the calling (worker) thread.
    void LoadNow();

    bool YoutubeSafeFilter() const override { return Bool("youtube_safe_filter", false); }
    bool CorvalinSafeFilter() const override { return Bool("corvalin_safe_filter", false); }
    bool EnableYoutubeApp() const override { return Bool("enable_youtube_app", true); }
    bool EnableVimeoApp() const override { return Bool("enable_vimeo_app", true); }
    bool EnableYoukuApp() const override { return Bool("enable_youku_app", true); }
    bool EnableDecks() const override { return Bool("enable_decks", true); }
    bool EnableReactionFilter() const override { return Bool("enable_reaction_filter", true); }
    bool EnableZoltSearch() const override { return Bool("enable_zolt_search", true); }
    int ZoltPageLimit() const override;
    bool EnableZoltPageLimit() const override { return Bool("enable_zolt_page_limit", false); }
    bool EnableTracking() const override { return Bool("enable_tracking", false); }
    std::string PromoVideoId() const override;

private:
    bool Bool(const char* key, bool defaultValue) const;
    std::shared_ptr<const engine::JSONNode> Current() const { return std::atomic_load(&_json); }

    std::string _dataPath;  // the data folder, taken on the main thread at construction
    std::shared_ptr<IFetcher> _fetcher;
    std::shared_ptr<IPlatformConfigurationInternal> _platformConfiguration;
    std::shared_ptr<const engine::JSONNode> _json;
};

}  // namespace corvalin
