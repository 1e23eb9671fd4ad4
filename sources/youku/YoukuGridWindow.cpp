#include "sources/youku/YoukuGridWindow.h"

#include <algorithm>

#include "core/async/AsyncManager.h"
#include "engine/async/RoutineWaits.h"
#include "engine/kernel/GameObject.h"
#include "sources/home/SourceGridWindow.h"

namespace corvalin {
namespace {

// Gives the tile back to the pool once the delay is over, unless the window or the tile went first.
engine::Routine HideElement(engine::Ref<VideoElementButton> tile, std::function<void(VideoElementButton*)> recycle) {
    co_await engine::WaitForSeconds(YoukuGridWindow::HIDE_DELAY);
    if (tile) recycle(tile.get());
}

}  // namespace

YoukuGridWindow::YoukuGridWindow(const SceneValues& values, int defaultPerPage)
    : _contentPanel(values.contentPanel),
      _itemTemplate(values.itemTemplate),
      _perPage(values.perPage > 0 ? values.perPage : defaultPerPage),
      _pages(values.pages),
      _loadingText(values.loadingText),
      _bottomPanelTransform(values.bottomPanelTransform),
      _tutorialView(values.tutorialView) {}

void YoukuGridWindow::Awake() {
    InitPool();
    if (_bottomPanelTransform) _bottomPanel = BuildVideoTutorialRow(_bottomPanelTransform.get(), _tutorialView.get());
}

bool YoukuGridWindow::TryCloseModalWindows() { return CloseOpenTutorial(_tutorialView.get()); }

void YoukuGridWindow::InitPool() {
    if (_templatesPool) return;
    engine::Transform* parent = _contentPanel ? _contentPanel.get() : transform();
    _templatesPool = std::make_unique<TemplatePool<VideoElementButton>>(_itemTemplate.get(), parent, 2 * _perPage, 1, true);
}

bool YoukuGridWindow::loadingShown() const { return _loadingText && _loadingText->activeSelf(); }

void YoukuGridWindow::SetLoadingShown(bool shown) {
    if (_loadingText) _loadingText->SetActive(shown);
}

void YoukuGridWindow::RemoveActiveItems() {
    engine::Ref<YoukuGridWindow> self(this);
    auto recycle = [self](VideoElementButton* tile) {
        if (self && self->_templatesPool) self->_templatesPool->RecycleInstance(tile);
    };
    for (std::size_t i = _currentActiveItems.size(); i-- > 0;) {
        engine::Ref<VideoElementButton> tile = _currentActiveItems[i];
        _currentActiveItems.erase(_currentActiveItems.begin() + static_cast<std::ptrdiff_t>(i));
        if (tile) AsyncManager::EvaluateRoutine(HideElement(tile, recycle));
    }
}

void YoukuGridWindow::ShowList(const Items& list, int page) {
    const int count = static_cast<int>(list.size());
    if (_pages) _pages->SetTotalPages((count + _perPage - 1) / _perPage);
    PopulateLayout(list, page);
}

void YoukuGridWindow::PopulateLayout(const Items& list, int page) {
    InitPool();
    for (const engine::Ref<VideoElementButton>& tile : _currentActiveItems) {
        if (!tile) continue;
        tile->Unbind();
        _templatesPool->RecycleInstance(tile);
    }
    _currentActiveItems.clear();
    SetLoadingShown(false);
    page = std::max(page, 0);
    _shownPage = page;
    ++_populatedCount;
    const auto count = static_cast<long long>(list.size());
    for (int i = 0; i < _perPage; ++i) {
        const long long index = static_cast<long long>(page) * _perPage + i;
        if (index >= count) break;
        const auto& entry = list[static_cast<std::size_t>(index)];
        if (!entry) continue;
        VideoElementButton* tile = _templatesPool->ObtainInstance();
        tile->Init(*entry);
        tile->OnButtonClick.RemoveAllListeners();
        AddTile(*tile, entry);
        _currentActiveItems.emplace_back(tile);
    }
}

}  // namespace corvalin
