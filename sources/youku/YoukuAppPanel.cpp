#include "sources/youku/YoukuAppPanel.h"

#include <utility>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {
namespace {

[[noreturn]] void BadKind() {
    throw engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter '_appKind')");
}

}  // namespace

YoukuAppPanel::YoukuAppPanel(const SceneValues& values)
    : YoukuGridWindow(values, PER_PAGE),
      _search(values.search),
      _appKind(values.appKind),
      _youkuApiBridge(values.youkuApiBridge),
      _youkuRequests(values.youkuRequests) {}

void YoukuAppPanel::Awake() {
    YoukuGridWindow::Awake();
    InitIfNotAlready();
}

void YoukuAppPanel::InitIfNotAlready() {
    InitPool();
    if (!_youkuApiBridge) _youkuApiBridge = gameObject()->GetComponent<YoukuApiBridge>();
    if (!_youkuRequests) _youkuRequests = gameObject()->GetComponent<YoukuRequests>();
    if (_keyWordsFilter) return;
    engine::Ref<YoukuAppPanel> self(this);
    _keyWordsFilter = std::make_unique<ObservedObject<std::string>>("", [self](const std::string&) {
        // Back to page 0, which reloads it; an inactive window loads at its next showing anyway.
        if (self && !self->_search.justShown() && self->gameObject()->activeInHierarchy() && self->pages()) {
            self->pages()->ToBeginning();
        }
    });
}

YoukuApiBridge* YoukuAppPanel::Bridge() {
    if (!_youkuApiBridge) _youkuApiBridge = gameObject()->GetComponent<YoukuApiBridge>();
    return _youkuApiBridge.get();
}

const std::string& YoukuAppPanel::keywordsFilter() const {
    static const std::string none;
    return _keyWordsFilter ? _keyWordsFilter->Value() : none;
}

void YoukuAppPanel::Open(const std::string& playlistId, const std::string& keywordsFilter, const std::string& title) {
    InitIfNotAlready();
    // A new list starts at its first page, not at the page shown last.
    if (playlistId != PlaylistId && pages()) pages()->ResetPageAndDotSilently();
    PlaylistId = playlistId;
    _keyWordsFilter->SetValue(keywordsFilter);
    _search.ShowKeyword(keywordsFilter);
    SetTitle(title);
}

void YoukuAppPanel::Show() {
    InitIfNotAlready();
    engine::Ref<YoukuAppPanel> self(this);
    _search.Show([self] {
        if (self) self->OpenInputPanel();
    });
}

void YoukuAppPanel::Hide() { _search.Hide(); }

void YoukuAppPanel::RefreshVideoList(int page) {
    InitIfNotAlready();
    if (_search.justShown()) {
        if (!keywordsFilter().empty()) {
            _keyWordsFilter->SetValue("");
            _search.ShowKeyword("");
        }
        _search.ClearJustShown();
    }
    RemoveActiveItems();
    const bool keyword = !keywordsFilter().empty();
    switch (_appKind) {
        case YoukuAppKind::YoukuApp: return keyword ? RequestByKeyword(page) : RequestTrending(page);
        case YoukuAppKind::YoukuApp360:
        case YoukuAppKind::YoukuApp3D: return keyword ? RequestByKeyword(page) : RequestPlaylistVideos(page);
    }
    BadKind();
}

void YoukuAppPanel::RequestTrending(int page) {
    if (!_youkuRequests) _youkuRequests = gameObject()->GetComponent<YoukuRequests>();
    if (!_youkuRequests) {
        AppLog::e(TAG, "no Youku request component for the trending videos");
        return;
    }
    engine::Ref<YoukuAppPanel> self(this);
    _youkuRequests->GetTrendingVideos(
        [self] {
            if (!self) return;
            self->SetLoadingShown(true);
            AppLog::d(TAG, "starting GetTrendingVideos test");
        },
        [self, page](const YoukuRequests::Items& list) {
            if (self) self->ShowList(list, page);
        },
        [self](const std::string& error) {
            AppLog::e(TAG, engine::Clip(error));
            if (self) self->SetLoadingShown(false);
        });
}

YoukuApiBridge::ItemsCallback YoukuAppPanel::ListHandler(int page, bool showLoading, std::string failureLine) {
    engine::Ref<YoukuAppPanel> self(this);
    return [self, page, showLoading, failureLine = std::move(failureLine)](const RequestResult<RemoteVideoItemDescription>& result) {
        if (!self) return;
        switch (result.status()) {
            case RequestStatus::Loading:
                if (showLoading) self->SetLoadingShown(true);
                return;
            case RequestStatus::Complete:
                self->ShowList(result.resultList() ? *result.resultList() : Items{}, page);
                return;
            case RequestStatus::Failed:
                AppLog::e(TAG, failureLine);
                self->SetLoadingShown(false);
                return;
        }
        throw engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter 'status')");
    };
}

void YoukuAppPanel::RequestPlaylistVideos(int page) {
    auto handler = ListHandler(page, true, "Failed to load videos for playlist " + engine::Clip(PlaylistId));
    if (YoukuApiBridge* bridge = Bridge()) return bridge->RequestListOfVideos(VideoByPlaylistRequestParams{PlaylistId, COUNT}, handler);
    handler(RequestResult<RemoteVideoItemDescription>::Failed());
}

void YoukuAppPanel::RequestByKeyword(int page) {
    const std::string keyword = keywordsFilter();
    auto handler = ListHandler(page, false, "Failed to load videos by keyword " + engine::Clip(keyword));
    CompositedVideolistRequestParams params;
    params.count = COUNT;
    params.fields = "icon, title, metaTags";
    params.query = keyword;
    params.type = 2;
    params.filter = "source:youku";
    params.tag = "360";
    if (YoukuApiBridge* bridge = Bridge()) return bridge->RequestCompositedVideolist(params, handler);
    handler(RequestResult<RemoteVideoItemDescription>::Failed());
}

void YoukuAppPanel::AddTile(VideoElementButton& tile, const std::shared_ptr<RemoteVideoItemDescription>& entry) {
    switch (_appKind) {
        case YoukuAppKind::YoukuApp3D:
            entry->stereoMode = StereoVideoType::HorizontalStereo;
            entry->isPanoramic = false;
            break;
        case YoukuAppKind::YoukuApp360:
            entry->stereoMode = StereoVideoType::Mono;
            entry->isPanoramic = true;
            break;
        case YoukuAppKind::YoukuApp:
            entry->stereoMode = StereoVideoType::Mono;
            entry->isPanoramic = false;
            break;
        default: BadKind();
    }
    engine::Ref<YoukuAppPanel> self(this);
    tile.OnButtonClick.AddListener([self, entry] {
        if (self && self->_navigation) self->_navigation->OpenVideoPlayerWindow(entry);
    });
}

void YoukuAppPanel::OpenInputPanel() {
    if (!_textInput) return;
    engine::Ref<YoukuAppPanel> self(this);
    KeywordSearch::Ask(*_textInput, gameObject(), keywordsFilter(), [self](const std::string& keyword) {
        if (self) self->SetKeyWords(keyword);
    });
}

void YoukuAppPanel::SetKeyWords(const std::string& keyword) {
    InitIfNotAlready();
    // Showing the window lets the dots report its page first (which takes up a pending just-shown).
    gameObject()->SetActive(true);
    const bool changed = keyword != keywordsFilter();
    _keyWordsFilter->SetValue(keyword);
    // A changed keyword went back to page 0 already; the same one is asked for again there.
    if (!changed && pages()) pages()->ToBeginning();
    _search.ShowKeyword(keyword);
}

}  // namespace corvalin
