/*
 * Loads pages of videos for the grid and binds them to tiles, from either the ranked catalogue or
 * a keyword search. LoadPage parks the request in _waitingLoad; StartWaitingLoad, called at once
 * and again from Tick, hands it to LoadPageInternal, which picks the path by whether the keyword
 * is empty. Both paths end by replacing _remoteVideoItems and setting the page total before they
 * report success, and Bind then reads that list. The setters for source, trending, reactions and
 * keyword store their value first and then call ResetPageToZero, so a reload sees the new value.
 */
#include "sources/home/ZoltPanel2.h"

#include <algorithm>

#include "core/async/AppLog.h"
#include "core/startup/AppState.h"
#include "core/util/Table.h"
#include "engine/kernel/Exceptions.h"
#include "net/login/LoginEventListener.h"
#include "sources/common/RequestStatus.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

const std::set<std::string>& ZoltPanel2::PossibleReactions() {
    // Lower-case, as the lookup is exact; VRReactionButton lowers its object name before it passes
    // it on.
    static const std::set<std::string> reactions{"cute", "lol", "scary", "favorite", "love", "win", "wow", "wtf"};
    return reactions;
}

ZoltPanel2::ZoltPanel2(const SceneValues& values)
    : AbstractPaginatedMenu<VideoElementButton>(values),
      _canvasGroup(values.canvasGroup),
      _animationDuration(values.animationDuration),
      _youtubeApiBridge(values.youtubeApiBridge),
      _youkuApiBridge(values.youkuApiBridge),
      _filteredKeywordHolder(values.filteredKeywordHolder),
      _emojiHolder(values.emojiHolder),
      _keywordText(values.keywordText),
      _loadingText(values.loadingText),
      _mainWindow(values.mainWindow),
      _searchButtons(values.searchButtons.begin(), values.searchButtons.end()),
      _searchText(values.searchText),
      _source(values.source) {}

// Copies the scene wiring, the duration and the source. Items, filters, keyword, login
// subscription and waiting load start afresh, so a copy never runs page callbacks that were handed
// to the original.
ZoltPanel2::ZoltPanel2(const ZoltPanel2& other)
    : AbstractPaginatedMenu<VideoElementButton>(other),
      _canvasGroup(other._canvasGroup),
      _animationDuration(other._animationDuration),
      _youtubeApiBridge(other._youtubeApiBridge),
      _youkuApiBridge(other._youkuApiBridge),
      _filteredKeywordHolder(other._filteredKeywordHolder),
      _emojiHolder(other._emojiHolder),
      _keywordText(other._keywordText),
      _loadingText(other._loadingText),
      _mainWindow(other._mainWindow),
      _searchButtons(other._searchButtons),
      _searchText(other._searchText),
      _source(other._source) {}

void ZoltPanel2::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<VideoElementButton>::RemapReferences(map);
    map.Remap(_canvasGroup);
    map.Remap(_youtubeApiBridge);
    map.Remap(_youkuApiBridge);
    map.Remap(_filteredKeywordHolder);
    map.Remap(_emojiHolder);
    map.Remap(_keywordText);
    map.Remap(_loadingText);
    map.Remap(_mainWindow);
    map.RemapAll(_searchButtons);
    map.Remap(_searchText);
}

void ZoltPanel2::Init() {
    AbstractPaginatedMenu<VideoElementButton>::Init();
    _isPaginationEmulated = false;
    _sortByTrending = true;
    _reactionsFilter.clear();
    _reactionsFilter.reserve(8);
    engine::Ref<ZoltPanel2> self(this);
    for (const engine::Ref<VRButton>& button : _searchButtons) {
        if (!button) continue;
        // Cleared first so that a repeated Init does not make one click open the search twice.
        // This also drops listeners added to these buttons elsewhere.
        button->OnButtonClick.RemoveAllListeners();
        button->OnButtonClick.AddListener([self] {
            if (self) self->OpenSearch();
        });
    }
}

void ZoltPanel2::Start() {
    AbstractPaginatedMenu<VideoElementButton>::Start();
    engine::Ref<ZoltPanel2> self(this);
    // A failed subscription costs only the reload on login: the error is logged and the panel goes
    // on working.
    try {
        // The subscription lasts as long as the networking manager; the panel may go first.
        _loginListener = LoginEventListener::StartListen(LoginEventListener::LoginEvent::Login, [self] {
            if (self) self->Refresh();
        });
    } catch (const std::exception& error) {
        AppLog::e(TAG, "logins will not reload the catalogue: " + engine::Clip(error.what()));
    }
}

// Looks the group up on the panel's own object when the scene gave none, and keeps it. While none
// is found, the lookup is repeated on the next call and the fades do nothing.
engine::CanvasGroup* ZoltPanel2::FadingGroup() {
    if (!_canvasGroup) _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    return _canvasGroup.get();
}

// Mirrors AnimateAfterLoad: t = 0.25 gives an alpha of 0.75 here and 0.25 there.
void ZoltPanel2::AnimateBeforeLoad(float t) {
    if (engine::CanvasGroup* group = FadingGroup()) group->SetAlpha(1 - t);
}

void ZoltPanel2::AnimateAfterLoad(float t) {
    if (engine::CanvasGroup* group = FadingGroup()) group->SetAlpha(t);
}

void ZoltPanel2::SetLoadingShown(bool shown) {
    if (_loadingText) _loadingText->SetActive(shown);
}

std::string ZoltPanel2::SourceFilter() const { return _source == VideoSource::Youku ? YOUKU_FILTER : YOUTUBE_FILTER; }

void ZoltPanel2::LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    // The menu asks for one page at a time (a newer request belongs to a newer enable, whose
    // callbacks are the only live ones), so one waiting load is all there is to keep.
    _waitingLoad = WaitingLoad{page, onSuccess, onFailure};
    StartWaitingLoad();
}

void ZoltPanel2::Tick() { StartWaitingLoad(); }

// Does nothing until a load is waiting and start-up has finished, so calling it each frame is
// harmless. It runs a stored load once.
void ZoltPanel2::StartWaitingLoad() {
    if (!_waitingLoad || !AppState::IsInitialized()) return;
    // Taken out and cleared before it runs: a callback may ask for another page at once, and a
    // later reset would wipe that new request.
    WaitingLoad load = std::move(*_waitingLoad);
    _waitingLoad.reset();
    // The keyword and filters of this moment, not of the request.
    LoadPageInternal(_keywordFilter, _reactionsFilter, load.page, load.onSuccess, load.onFailure);
}

// The page number goes no further on the keyword path, because that search fetches its whole list
// in one request.
void ZoltPanel2::LoadPageInternal(const std::string& keywordFilter, const std::vector<std::string>& reactionsFilter,
                                  int page, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    if (keywordFilter.empty()) {
        LoadCataloguePage(reactionsFilter, page, onSuccess, onFailure);
    } else {
        LoadKeyword(keywordFilter, onSuccess, onFailure);
    }
}

void ZoltPanel2::LoadCataloguePage(const std::vector<std::string>& reactionsFilter, int page,
                                   const PageLoaded& onSuccess, const PageFailed& onFailure) {
    std::string filter = SourceFilter();
    // Conditions are joined by commas, so Youku with the safe filter on gives
    // "age:$lt:18,source:youku".
    if (_configuration && _configuration->CorvalinSafeFilter()) filter = SAFE_FILTER_PREFIX + filter;
    // Stays without a value when no reaction is chosen, which keeps "no filter" distinct from an
    // empty list, both in the request and in the tracking event.
    std::optional<std::vector<std::string>> reactions;
    if (!reactionsFilter.empty()) reactions = reactionsFilter;
    // Checked before the loading text is shown, since no reply would come to hide it again.
    if (!_socialApi) {
        if (onFailure) onFailure(ServerApiBridge::NO_NETWORKING);
        return;
    }
    SetLoadingShown(true);
    engine::Ref<ZoltPanel2> self(this);
    // Copied now because the switch may change before the reply; the tracking event must report
    // what this request asked for.
    const bool trending = _sortByTrending;
    _socialApi->RequestZolt(
        page, PerPage(), filter,
        [self, page, filter, reactions, trending, onSuccess, onFailure](const IZoltAPI::Items& list, int pageCount) {
            // A reply that arrives after the panel is gone is dropped, and neither callback runs.
            if (!self) return;
            self->SetLoadingShown(false);
            // An empty page counts as a failure and leaves the earlier items and page total in
            // place.
            if (list.empty()) {
                if (onFailure) onFailure(NOTHING_TO_SHOW);
                return;
            }
            self->_remoteVideoItems = list;
            self->_hasItems = true;
            const IRemoteConfiguration* remote = self->_configuration ? &*self->_configuration : nullptr;
            // When the configured limit is enabled it replaces the server's page count, whichever
            // of the two is larger.
            self->SetTotalPages(remote && remote->EnableZoltPageLimit() ? remote->ZoltPageLimit() : pageCount);
            if (self->_tracking) {
                Table event;
                event["page"] = static_cast<std::int32_t>(page);
                event["perPage"] = static_cast<std::int32_t>(self->PerPage());
                event["filter"] = filter;
                if (reactions) event["reactions"] = *reactions;
                else event["reactions"] = std::monostate();
                event["trending"] = trending;
                std::string videos;
                for (const auto& item : list) {
                    // Null entries stay in the list and are skipped here and in Bind, so positions
                    // in the list still match the tile ids.
                    if (!item) continue;
                    if (!videos.empty()) videos += ", ";
                    videos += item->schemeId();
                }
                event["videos"] = videos;
                self->_tracking->TrackZolt(event);
            }
            if (onSuccess) onSuccess();
        },
        reactions, SORT,
        [self, onFailure](const std::string& error) {
            if (self) self->SetLoadingShown(false);
            if (onFailure) onFailure(error);
            AppLog::e(TAG, engine::Clip(error));
        },
        trending);
}

void ZoltPanel2::LoadKeyword(const std::string& keywordFilter, const PageLoaded& onSuccess,
                             const PageFailed& onFailure) {
    // Turning pages within one search lands here: the list already holds every page, so success is
    // reported without a request.
    if (keywordFilter == _prevKeyword) {
        AppLog::d(TAG, "keyword is the same");
        if (onSuccess) onSuccess();
        return;
    }
    SetLoadingShown(true);
    // Recorded before the outcome is known, so a failed or empty search is not sent again on the
    // next page load.
    _prevKeyword = keywordFilter;
    ServerApiBridge* bridge = (_source == VideoSource::Youku ? _youkuApiBridge : _youtubeApiBridge).get();
    if (!bridge) {
        SetLoadingShown(false);
        AppLog::e(TAG, "no source bridge for the keyword search");
        if (onFailure) onFailure(KEYWORD_FAILED);
        return;
    }
    CompositedVideolistRequestParams params;
    params.count = KEYWORD_COUNT;
    params.fields = KEYWORD_FIELDS;
    params.query = keywordFilter;
    params.type = 2;
    params.filter = SourceFilter();
    params.tag = KEYWORD_TAG;
    engine::Ref<ZoltPanel2> self(this);
    bridge->RequestCompositedVideolist(
        params, [self, onSuccess, onFailure](const RequestResult<RemoteVideoItemDescription>& result) {
            // The callback can run with a Loading status before the final one. The page callbacks
            // and the loading text wait for that final result.
            if (!self || result.status() == RequestStatus::Loading) return;
            self->SetLoadingShown(false);
            if (result.status() == RequestStatus::Failed) {
                AppLog::e(TAG, "requestResult.status: Failed");
                if (onFailure) onFailure(KEYWORD_FAILED);
                return;
            }
            const auto& list = result.resultList();
            if (!list || list->empty()) {
                if (onFailure) onFailure(NOTHING_TO_SHOW);
                return;
            }
            self->_remoteVideoItems = *list;
            self->_hasItems = true;
            const int count = static_cast<int>(list->size());
            // Rounds up, so a partly filled last page counts: 100 videos at 9 a page give 108 / 9
            // = 12 pages, and 9 videos give 17 / 9 = 1.
            self->SetTotalPages((count + self->PerPage() - 1) / self->PerPage());
            if (onSuccess) onSuccess();
        });
}

// The id is an index into _remoteVideoItems, which holds a single page after a catalogue load and
// the full result after a keyword search. Before the first successful load no id is valid.
bool ZoltPanel2::CheckBoundaries(int id) const {
    return _hasItems && id >= 0 && id < static_cast<int>(_remoteVideoItems.size());
}

void ZoltPanel2::Bind(VideoElementButton* item, int id) {
    if (!item || !CheckBoundaries(id)) return;
    std::shared_ptr<RemoteVideoItemDescription> video = _remoteVideoItems[static_cast<std::size_t>(id)];
    // A null entry leaves the tile exactly as it was, including its listeners.
    if (!video) return;
    item->Init(*video);
    // Without this a recycled tile would also open the video it showed before.
    item->OnButtonClick.RemoveAllListeners();
    engine::Ref<ZoltPanel2> self(this);
    // The listener shares ownership of its video, so a click opens what the tile shows even if
    // _remoteVideoItems has been replaced since.
    item->OnButtonClick.AddListener([self, video] {
        if (self && self->_navigation) self->_navigation->OpenVideoPlayerWindow(video);
    });
}

void ZoltPanel2::Unbind(VideoElementButton* item) {
    if (!item) return;
    item->Unbind();
    item->OnButtonClick.RemoveAllListeners();
}

void ZoltPanel2::SwitchToYouku() {
    // Choosing the current source again keeps the page where it is.
    if (_source == VideoSource::Youku) return;
    _source = VideoSource::Youku;
    ResetPageToZero();
}

void ZoltPanel2::SwitchToYoutube() {
    if (_source == VideoSource::YouTube) return;
    _source = VideoSource::YouTube;
    ResetPageToZero();
}

void ZoltPanel2::SetTrending(bool trending) {
    _sortByTrending = trending;
    ResetPageToZero();
}

// Unknown names and repeats return before the page reset, so they cause no reload. The list
// therefore holds a name at most once, and RemoveReactionFlag needs to erase just one entry.
void ZoltPanel2::AddReactionFlag(const std::string& reaction) {
    if (!PossibleReactions().count(reaction)) return;
    if (std::find(_reactionsFilter.begin(), _reactionsFilter.end(), reaction) != _reactionsFilter.end()) return;
    _reactionsFilter.push_back(reaction);
    ResetPageToZero();
}

void ZoltPanel2::RemoveReactionFlag(const std::string& reaction) {
    auto found = std::find(_reactionsFilter.begin(), _reactionsFilter.end(), reaction);
    if (found == _reactionsFilter.end()) return;
    _reactionsFilter.erase(found);
    ResetPageToZero();
}

// Switches the labels and the pagination mode together with the keyword: emulated paging goes with
// the keyword list, server paging with the catalogue.
void ZoltPanel2::SetKeyWord(const std::string& keyWord) {
    if (keyWord.empty()) {
        _isPaginationEmulated = false;
        if (_keywordText && !_keywordText->text().empty()) _keywordText->SetText("");
        if (_filteredKeywordHolder && _filteredKeywordHolder->activeSelf()) _filteredKeywordHolder->SetActive(false);
        if (_emojiHolder && !_emojiHolder->activeSelf()) _emojiHolder->SetActive(true);
    } else {
        _isPaginationEmulated = true;
        if (_filteredKeywordHolder) _filteredKeywordHolder->SetActive(true);
        if (_emojiHolder) _emojiHolder->SetActive(false);
        if (_keywordText) _keywordText->SetText(keyWord);
    }
    _keywordFilter = keyWord;
    // The catalogue is about to replace the keyword's list, so the same word typed later must be
    // requested again.
    if (keyWord.empty()) _prevKeyword = "";
    // Comes last, since a load that starts from here reads _keywordFilter and compares it with
    // _prevKeyword.
    ResetPageToZero();
}

void ZoltPanel2::OpenSearch() {
    // Checked before the window is hidden, because without a text input nothing would show it
    // again.
    if (!_textInput) return;
    if (_mainWindow) _mainWindow->SetActive(false);
    engine::Ref<ZoltPanel2> self(this);
    _textInput->ShowTextInputPanel(_searchText ? _searchText->text() : std::string(), false, nullptr, nullptr)
        .Then([self](const TextInputResult& result) {
            if (!self) return;
            // The window is shown again before the page is updated and the keyword applied.
            if (self->_mainWindow) self->_mainWindow->SetActive(true);
            self->UpdateActivePage();
            // A result without text counts as an empty keyword and so returns the grid to the
            // catalogue.
            self->SetKeyWord(result.Text.value_or(""));
        })
        .Catch([self](const std::exception_ptr&) {
            // On an error only the window comes back; the keyword and the page stay as they were.
            if (self && self->_mainWindow) self->_mainWindow->SetActive(true);
        });
}

}  // namespace corvalin
