/*
 * Sets up the home window in Open, then answers its event and Back. Open applies the
 * configuration, sizes the tab colliders, builds the bottom panel and registers for
 * ApplicationMenuOpenOvlo; that event opens the prompt, which TryCloseModalWindows can close
 * again. _bottomPanel and _registered keep a repeated Open from doing the last two steps twice,
 * and _registered also guards both places that unregister.
 */
#include "ui/navigation/MainWindow.h"

#include "core/events/EventPipe.h"
#include "core/events/MainWindowOpened.h"
#include "core/util/ColliderExtensions.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "media/android/ApplicationManagerWrapperObject.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"

namespace corvalin {

MainWindow::MainWindow(SceneValues values)
    : _reactionFilter(values.reactionFilter),
      _decksTabButton(values.decksTabButton),
      _searchButton(values.searchButton),
      _tabsColliders(values.tabsColliders.begin(), values.tabsColliders.end()),
      _bottomPanelTransform(values.bottomPanelTransform),
      _settings(values.settings),
      _tutorialView(values.tutorialView),
      _ovloAskWindow(values.ovloAskWindow),
      _profileButton(std::move(values.profileButton)) {}

// _configuration, _bottomPanel and _registered are left to their member defaults, so the copy has
// its own injection, no panel and no bus registration. Its references still name the source's
// scene objects until RemapReferences runs.
MainWindow::MainWindow(const MainWindow& other)
    : InjectedBehaviour(other),
      _reactionFilter(other._reactionFilter),
      _decksTabButton(other._decksTabButton),
      _searchButton(other._searchButton),
      _tabsColliders(other._tabsColliders),
      _bottomPanelTransform(other._bottomPanelTransform),
      _settings(other._settings),
      _tutorialView(other._tutorialView),
      _ovloAskWindow(other._ovloAskWindow),
      _profileButton(other._profileButton) {}

MainWindow::~MainWindow() {
    if (_registered) EventPipe::Unregister<ApplicationMenuOpenOvlo>(this);
}

// Clears _registered so that the destructor, which tests the same flag, does not unregister again.
void MainWindow::OnDestroy() {
    if (_registered) EventPipe::Unregister<ApplicationMenuOpenOvlo>(this);
    _registered = false;
}

void MainWindow::Open() {
    gameObject()->SetActive(true);
    CheckDependencies();
    if (_configuration) {
        if (_searchButton) _searchButton->SetActive(_configuration->EnableZoltSearch());
        if (_reactionFilter) _reactionFilter->SetActive(_configuration->EnableReactionFilter());
    }
    for (const auto& collider : _tabsColliders) {
        if (!collider) continue;
        // A collider whose transform is not a RectTransform keeps its size.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(collider->transform())) {
            ColliderExtensions::SetSameSize(*collider, *rect);
        }
    }
    if (_bottomPanelTransform && !_bottomPanel) {
        // The callbacks test the window and the view at the press, so a button whose view is
        // absent is still made but does nothing.
        engine::Ref<MainWindow> self(this);
        BottomPanel::Infos infos;
        infos.push_back(std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Settings, [self] {
            if (self && self->_settings) self->_settings->ShowModal();
        }));
        if (_profileButton) infos.push_back(_profileButton);
        infos.push_back(std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Tutorial, [self] {
            if (self && self->_tutorialView) self->_tutorialView->Open();
        }));
        _bottomPanel = std::make_unique<BottomPanel>(_bottomPanelTransform.get(), std::move(infos), false);
        _bottomPanel->CreateButtons();
    }
    if (!_registered) {
        EventPipe::Register<ApplicationMenuOpenOvlo>(this);
        _registered = true;
    }
}

// Posted at each showing, so also when Back returns here, not just after Open.
void MainWindow::Show() { EventPipe::Post(MainWindowOpened{}); }

// Closes one modal per call: with both open, the first call closes the prompt, the second the
// tutorial, and the third returns false.
bool MainWindow::TryCloseModalWindows() {
    if (_ovloAskWindow && _ovloAskWindow->gameObject()->activeSelf()) {
        _ovloAskWindow->Close();
        return true;
    }
    if (_tutorialView && _tutorialView->gameObject()->activeSelf()) {
        _tutorialView->Close();
        return true;
    }
    return false;
}

void MainWindow::OnEvent(ApplicationMenuOpenOvlo message) {
    if (!_ovloAskWindow) return;
    std::shared_ptr<ApplicationManagerWrapperObject> manager = message.Manager;
    // The callback holds its own shared pointer, which keeps the manager alive after the message
    // is gone.
    _ovloAskWindow->Open([manager] {
        if (manager) manager->OpenOvlo();
    });
}

void MainWindow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_reactionFilter);
    map.Remap(_decksTabButton);
    map.Remap(_searchButton);
    map.RemapAll(_tabsColliders);
    map.Remap(_bottomPanelTransform);
    map.Remap(_settings);
    map.Remap(_tutorialView);
    map.Remap(_ovloAskWindow);
}

}  // namespace corvalin
