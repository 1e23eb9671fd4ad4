/*
 * Shows one page of the social feed as clickable rows. RefreshFeed requests the page, and the
 * reply goes to ShowItems, which returns the old rows to the pool and fills new ones.
 * _currentActiveItems lists the rows now taken from the pool.
 */
#include "sources/home/FeedPanel.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "net/records/FeedItem.h"
#include "sources/home/FeedQuery.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

FeedPanel::FeedPanel(const SceneValues& values)
    : _feedItemTemplate(values.feedItemTemplate), _contentPanel(values.contentPanel), _pages(values.pages) {}

// The pool and the active rows are not copied; the clone makes its own pool when enabled.
FeedPanel::FeedPanel(const FeedPanel& other)
    : InjectedBehaviour(other),
      _feedItemTemplate(other._feedItemTemplate),
      _contentPanel(other._contentPanel),
      _pages(other._pages) {}

void FeedPanel::RemapReferences(const engine::CloneMap& map) {
    InjectedBehaviour::RemapReferences(map);
    map.Remap(_feedItemTemplate);
    map.Remap(_contentPanel);
    map.Remap(_pages);
}

void FeedPanel::OnEnable() {
    InjectedBehaviour::OnEnable();
    if (!_pool) CreatePool();
}

// Without a template or content panel no pool is made; OnEnable and RefreshFeed try again while
// there is none.
void FeedPanel::CreatePool() {
    if (!_feedItemTemplate || !_contentPanel) return;
    _pool = std::make_unique<TemplatePool<VRFeedElement>>(_feedItemTemplate.get(), _contentPanel.get(), POOL_SIZE, 1,
                                                          true);
    _currentActiveItems.clear();
}

void FeedPanel::RefreshFeed(int pageId) {
    // Without a token nothing is requested and the rows already shown stay.
    if (!_networkingManager || _networkingManager->Token().empty()) return;
    AppLog::d(TAG, "Refreshing FeedPanel");
    if (!_socialApi) return;
    if (!_pool) CreatePool();
    engine::Ref<FeedPanel> self(this);
    _socialApi->RequestFeed(
        [self](const SocialApi::List<FeedItem>& items, int pageCount) {
            if (self) self->ShowItems(items, pageCount);
        },
        "", std::nullopt, FeedQuery::FILTER, FeedQuery::FIELDS, FeedQuery::SORT, pageId, FeedQuery::PER_PAGE,
        [](const std::string& error) { AppLog::e(TAG, engine::Clip(error)); });
}

void FeedPanel::ShowItems(const SocialApi::List<FeedItem>& items, int pageCount) {
    if (_pages) _pages->SetTotalPages(pageCount);
    if (!_pool) return;
    // Old rows go back first so that the pool can hand them out again below.
    for (const engine::Ref<VRFeedElement>& row : _currentActiveItems) {
        if (row) _pool->RecycleInstance(row.get());
    }
    _currentActiveItems.clear();
    // A null item still uses up its place: with one null among the first PerPage items, one row
    // fewer is shown.
    for (std::size_t i = 0; i < static_cast<std::size_t>(PerPage) && i < items.size(); ++i) {
        if (!items[i]) continue;
        VRFeedElement* row = _pool->ObtainInstance();
        row->Init(*items[i]);
        // A pooled row may still carry the listener of the item it showed before.
        row->OnButtonClick.RemoveAllListeners();
        engine::Ref<FeedPanel> self(this);
        std::shared_ptr<RemoteVideoItemDescription> video = row->videoItemDescription();
        row->OnButtonClick.AddListener([self, video] {
            if (self && video && self->_navigation) self->_navigation->OpenVideoPlayerWindow(video);
        });
        _currentActiveItems.emplace_back(row);
    }
}

}  // namespace corvalin
