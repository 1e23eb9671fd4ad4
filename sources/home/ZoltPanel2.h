// The home window's main video grid: the maker's ranked catalogue of one source (YouTube's 360
// videos or Youku's), 9 tiles a page, each page asked of the maker's API, narrowed by reaction
// filters and re-sorted by the trending switch. A keyword search replaces it with one merged list
// (the maker's search, then the source's own, up to 100 videos) that the grid then pages through
// itself: a keyword is asked for once, until it changes or is cleared, whatever the outcome. A tile
// click plays the video. A page load waits until start-up has finished and then reads the keyword
// and filters of that moment. Every login of the device account reloads the current page.
// Part of the home window, not a navigator window; lives for the run. Scene component, main
// thread only.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/config/IConfiguration.h"
#include "core/di/Inject.h"
#include "core/util/ITracking.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "net/social/SocialApi.h"
#include "sources/common/ServerApiBridge.h"
#include "sources/home/VideoElementButton.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/Navigation.h"
#include "ui/text/TextInput.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class LoginEventListener;

class ZoltPanel2 : public AbstractPaginatedMenu<VideoElementButton> {
public:
    enum class VideoSource : std::int32_t { YouTube = 0, Youku = 1 };

    static constexpr const char* TAG = "ZoltPanel2";
    static constexpr const char* NOTHING_TO_SHOW = "Nothing to show";
    static constexpr const char* KEYWORD_FAILED = "Request videos by keyword failed";
    static constexpr const char* YOUKU_FILTER = "source:youku";
    static constexpr const char* YOUTUBE_FILTER = "metaTags:$in:360,source:youtube";
    static constexpr const char* SAFE_FILTER_PREFIX = "age:$lt:18,";
    static constexpr const char* SORT = "-score";
    static constexpr int KEYWORD_COUNT = 100;
    static constexpr const char* KEYWORD_FIELDS = "icon, title, metaTags";
    static constexpr const char* KEYWORD_TAG = "360";

    // The only reaction names the filter takes.
    static const std::set<std::string>& PossibleReactions();

    struct SceneValues : AbstractPaginatedMenu<VideoElementButton>::SceneValues {
        engine::CanvasGroup* canvasGroup = nullptr;  // faded between pages; none: the panel's own
        float animationDuration = 0.5f;
        ServerApiBridge* youtubeApiBridge = nullptr;
        ServerApiBridge* youkuApiBridge = nullptr;
        engine::GameObject* filteredKeywordHolder = nullptr;
        engine::GameObject* emojiHolder = nullptr;
        engine::ui::Text* keywordText = nullptr;
        engine::GameObject* loadingText = nullptr;
        engine::GameObject* mainWindow = nullptr;
        std::vector<VRButton*> searchButtons;
        engine::ui::Text* searchText = nullptr;
        VideoSource source = VideoSource::YouTube;
    };

    explicit ZoltPanel2(const SceneValues& values);
    ZoltPanel2(const ZoltPanel2& other);

    int PerPage() const override { return 9; }
    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return _isPaginationEmulated; }
    float AnimationDuration() const override { return _animationDuration; }

    void SwitchToYouku();
    void SwitchToYoutube();
    bool Trending() const { return _sortByTrending; }
    // Stores the switch and goes back to page 0, changed or not.
    void SetTrending(bool trending);
    void AddReactionFlag(const std::string& reaction);
    void RemoveReactionFlag(const std::string& reaction);
    // Empty: back to the catalogue. Either way back to page 0.
    void SetKeyWord(const std::string& keyWord);
    void ClearKeyword() { SetKeyWord(""); }
    // Hides the home window's content and asks for a keyword (the search label's text to start
    // with); submitting sets it, cancelling clears it.
    void OpenSearch();

    VideoSource Source() const { return _source; }
    ITracking* Tracking() const { return _tracking ? &*_tracking : nullptr; }
    const std::vector<std::string>& reactionsFilter() const { return _reactionsFilter; }
    const std::string& keywordFilter() const { return _keywordFilter; }
    const std::vector<std::shared_ptr<RemoteVideoItemDescription>>& remoteVideoItems() const { return _remoteVideoItems; }

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Init() override;
    void AnimateBeforeLoad(float t) override;
    void AnimateAfterLoad(float t) override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(VideoElementButton* item, int id) override;
    void Unbind(VideoElementButton* item) override;
    // Starts the load that waits for start-up, once start-up has finished (checked each frame).
    void Tick() override;

private:
    struct WaitingLoad {
        int page;
        PageLoaded onSuccess;
        PageFailed onFailure;
    };

    void StartWaitingLoad();
    void LoadPageInternal(const std::string& keywordFilter, const std::vector<std::string>& reactionsFilter, int page,
                          const PageLoaded& onSuccess, const PageFailed& onFailure);
    void LoadCataloguePage(const std::vector<std::string>& reactionsFilter, int page, const PageLoaded& onSuccess,
                           const PageFailed& onFailure);
    void LoadKeyword(const std::string& keywordFilter, const PageLoaded& onSuccess, const PageFailed& onFailure);
    std::string SourceFilter() const;
    void SetLoadingShown(bool shown);
    engine::CanvasGroup* FadingGroup();

    Inject<Navigation> _navigation{this};
    Inject<SocialApi> _socialApi{this};
    Inject<TextInput> _textInput{this};
    Inject<IConfiguration> _configuration{this};
    Inject<ITracking> _tracking{this};
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _animationDuration;
    engine::Ref<ServerApiBridge> _youtubeApiBridge;
    engine::Ref<ServerApiBridge> _youkuApiBridge;
    engine::Ref<engine::GameObject> _filteredKeywordHolder;
    engine::Ref<engine::GameObject> _emojiHolder;
    engine::Ref<engine::ui::Text> _keywordText;
    engine::Ref<engine::GameObject> _loadingText;
    engine::Ref<engine::GameObject> _mainWindow;
    std::vector<engine::Ref<VRButton>> _searchButtons;
    engine::Ref<engine::ui::Text> _searchText;
    VideoSource _source;
    std::vector<std::string> _reactionsFilter;
    std::string _keywordFilter;
    std::string _prevKeyword;
    std::vector<std::shared_ptr<RemoteVideoItemDescription>> _remoteVideoItems;
    bool _hasItems = false;
    bool _isPaginationEmulated = false;
    bool _sortByTrending = true;
    int _totalPages = 0;
    std::shared_ptr<LoginEventListener> _loginListener;
    std::optional<WaitingLoad> _waitingLoad;
};

}  // namespace corvalin
