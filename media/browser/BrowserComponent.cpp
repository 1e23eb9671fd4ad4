/*
 * Shows a web page and its controls in a scene window and hands gaze and button input to a
 * presenter made on first use. OnEnable or Open, whichever comes first, creates it through
 * InitIfNotAlready with _startUrl, which is why Open stores the address beforehand. Open then
 * waits until the browser is ready before loading. Page changes come back through the display
 * methods, and finished loads go on to the EventPipe. Callbacks hold weak or checked handles, so
 * they may outlive the window and the presenter.
 */
#include "media/browser/BrowserComponent.h"

#include <utility>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/di/Container.h"
#include "core/events/BrowserEvent.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/Exceptions.h"
#include "engine/ui/RectTransform.h"
#include "media/browser/Browser.h"
#include "media/browser/BrowserAddress.h"
#include "media/browser/BrowserEventHandler.h"
#include "media/browser/BrowserTabsListAdapter.h"
#include "media/browser/BrowserTabsListView.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomButtons.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"

namespace corvalin {

namespace {

// A non-owning handle on a scene component for the presenter's plain objects.
template <typename T>
std::shared_ptr<T> SceneOwned(T* component) {
    // The deleter does nothing, so the count keeps nothing alive: the scene component has to
    // outlive whoever holds this handle.
    return std::shared_ptr<T>(component, [](T*) {});
}

}  // namespace

BrowserComponent::BrowserComponent(const SceneValues& values)
    : _pictureImage(values.pictureImage),
      _urlButton(values.urlButton),
      _progressImage(values.progressImage),
      _title(values.title),
      _url(values.url),
      _backBotton(values.backBotton),
      _forwardBotton(values.forwardBotton),
      _tabsListView(values.tabsListView),
      _tabsListAdapter(values.tabsListAdapter),
      _bottomPanelTransform(values.bottomPanelTransform),
      _tutorialView(values.tutorialView),
      _loadingPlane(values.loadingPlane) {}

// The presenter, the init flag and the bottom panel are left out, so a copy never shares the
// original's browser or its row of buttons.
BrowserComponent::BrowserComponent(const BrowserComponent& other)
    : InjectedBehaviour(other),
      IWindow(other),
      IBrowserDisplayView(other),
      ISwipeTarget(other),
      IModalContainedWindow(other),
      _pictureImage(other._pictureImage),
      _urlButton(other._urlButton),
      _progressImage(other._progressImage),
      _title(other._title),
      _url(other._url),
      _backBotton(other._backBotton),
      _forwardBotton(other._forwardBotton),
      _tabsListView(other._tabsListView),
      _tabsListAdapter(other._tabsListAdapter),
      _bottomPanelTransform(other._bottomPanelTransform),
      _tutorialView(other._tutorialView),
      _loadingPlane(other._loadingPlane),
      _navigation(other._navigation) {}

BrowserComponent::~BrowserComponent() = default;

// A scene reference missing from this list would leave a cloned window drawing on the original's
// parts.
void BrowserComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_pictureImage);
    map.Remap(_urlButton);
    map.Remap(_progressImage);
    map.Remap(_title);
    map.Remap(_url);
    map.Remap(_backBotton);
    map.Remap(_forwardBotton);
    map.Remap(_tabsListView);
    map.Remap(_tabsListAdapter);
    map.Remap(_bottomPanelTransform);
    map.Remap(_tutorialView);
    map.Remap(_loadingPlane);
}

void BrowserComponent::InitIfNotAlready() {
    if (_isInit) return;
    CheckDependencies();
    if (_progressImage) {
        auto* bar = static_cast<engine::RectTransform*>(_progressImage->transform());
        bar->GetWorldCorners(_worldCorners);
        // Measured in the bar's own space, because SetProgress turns it back into a local size,
        // and before the presenter exists, since a progress update would already have resized the
        // bar.
        _progressFullWidth = (bar->InverseTransformPoint(_worldCorners[3]) - bar->InverseTransformPoint(_worldCorners[0])).magnitude();
    }
    if (_tabsListAdapter) _tabsListAdapter->SetView(_tabsListView.get());
    _presenter = Browser::Create(this, _tabsListAdapter ? SceneOwned<IBrowserTabsListAdapter>(_tabsListAdapter.get()) : nullptr,
                                 _startUrl);
    // Weak, because the listeners below stay with scene components: a strong handle there would
    // keep the presenter alive for as long as the buttons exist.
    std::weak_ptr<Browser> presenter = _presenter;
    if (_tabsListAdapter) {
        _tabsListAdapter->SetReadyCheck([presenter] {
            auto browser = presenter.lock();
            return browser && browser->IsBrowserReady();
        });
    }
    if (_backBotton) _backBotton->OnButtonClick.AddListener([presenter] {
        if (auto browser = presenter.lock()) browser->Back();
    });
    if (_forwardBotton) _forwardBotton->OnButtonClick.AddListener([presenter] {
        if (auto browser = presenter.lock()) browser->Forward();
    });
    if (_urlButton) _urlButton->OnButtonClick.AddListener([presenter] {
        if (auto browser = presenter.lock()) browser->EditUrl();
    });
    // Set last, so that if a step above throws, the next call starts over instead of using a
    // half-built window.
    _isInit = true;
}

void BrowserComponent::OnEnable() {
    InjectedBehaviour::OnEnable();
    // Has to precede BuildBottomPanel, which takes a weak handle on _presenter. Built earlier, the
    // panel would hold an empty handle and its condition would be true whatever the browser is
    // doing.
    InitIfNotAlready();
    BuildBottomPanel();
}

void BrowserComponent::BuildBottomPanel() {
    // One row for the window, built on the first enabling that finds the bottom-button assets.
    if (_bottomPanel || !Container::GetInstance<BottomButtons>()) return;
    std::weak_ptr<Browser> presenter = _presenter;
    engine::Ref<SimpleTutorialView> tutorial = _tutorialView;
    auto tutorialInfo = std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Tutorial, [tutorial] {
        if (tutorial) tutorial->OpenBrowserTutorial();
    });
    // Without a transform of its own in the scene, the panel hangs on the window itself.
    engine::Transform* anchor = _bottomPanelTransform ? _bottomPanelTransform.get() : transform();
    _bottomPanel = std::make_unique<BottomPanel>(
        anchor,
        [presenter] {
            auto browser = presenter.lock();
            // True when no page callbacks are waiting, and also when the presenter is gone, so a
            // missing browser does not count as busy.
            return !browser || browser->BusyEventHandlerUpdaterCount() == 0;
        },
        BottomPanel::Infos{tutorialInfo});
    _bottomPanel->CreateButtons();
}

void BrowserComponent::OnDestroy() {
    // The window lives for the run: its end is the engine's.
    if (_presenter) _presenter->Dispose();
}

void BrowserComponent::ShowLoadingPlane(bool show) {
    if (_loadingPlane) _loadingPlane->SetActive(show);
}

void BrowserComponent::Open(const std::string& url, BrowserComponentParams browserParams) {
    // Recorded before any check, so an empty or refused address also counts as an opening.
    ++_openCount;
    _openedUrl = url;
    _openedParams = browserParams;
    if (url.empty()) return;
    std::optional<std::string> address = BrowserAddress::FromOutside(url);
    if (!address) {
        AppLog::w(TAG, "Refused to open " + engine::Clip(BrowserAddress::WithoutQuery(url)));
        return;
    }
    // A login's address is loaded in its own, private tab only.
    if (!browserParams.CheckUrl) _startUrl = *address;
    // _startUrl matters only if this call creates the presenter. Once one exists, the address
    // reaches it through LoadUrl below.
    InitIfNotAlready();
    if (!AsyncManager::instance()) {
        AppLog::e(TAG, "No main-thread pump to wait for the browser on");
        return;
    }
    engine::Ref<BrowserComponent> self(this);
    std::weak_ptr<Browser> presenter = _presenter;
    auto opened = AsyncManager::WaitUntil([presenter] {
                      auto browser = presenter.lock();
                      return browser && browser->IsBrowserReady();
                  })
                      .Then([self, presenter, address = *address, params = std::move(browserParams)] {
                          auto browser = presenter.lock();
                          if (!self || !browser) return;
                          // Set before LoadUrl so that the first address change of this load is
                          // already tested. An opening without a check clears the one left by an
                          // earlier login.
                          self->_checkUrlForClose = params.CheckUrl;
                          self->ShowLoadingPlane(params.ShowLoadingPlaneOnOpenUrl);
                          std::shared_ptr<TabInfo> tab = browser->LoadUrl(address, params.OpenInNewTab);
                          if (!tab) return;
                          // Makes UrlChanged leave the query and fragment out of the address label
                          // while this tab is active.
                          if (params.CheckUrl) tab->Private = true;
                          if (params.ShowLoadingPlaneOnOpenUrl) {
                              // Registered only after LoadUrl, because the tab's session id, which
                              // ties the handler to this load, is not known earlier.
                              BrowserEventHandler::CreateAndRegister(
                                  [self] {
                                      if (self) self->ShowLoadingPlane(false);
                                  },
                                  tab->SessionId, BrowserEventType::All);
                          }
                      });
    IPromiseExtentions::LogCatch(opened);
}

// Only announces the wish to close, with 0 in place of a session id; the presenter and the tabs
// are not touched here.
void BrowserComponent::Close() { EventPipe::Post(BrowserEvent{BrowserEventType::Close, 0}); }

// The result tells whether something was closed: true only when the tutorial was showing, false
// when there was nothing to do.
bool BrowserComponent::TryCloseModalWindows() {
    if (!_tutorialView || !_tutorialView->gameObject()->activeSelf()) return false;
    _tutorialView->Close();
    return true;
}

void BrowserComponent::Swipe(corvalin::Swipe direction) {
    if (_presenter) _presenter->Swipe(direction);
}

void BrowserComponent::UrlChanged(const std::string& url) {
    std::shared_ptr<TabInfo> active = _presenter ? _presenter->ActiveTab() : nullptr;
    if (_url) _url->SetText(active && active->Private ? BrowserAddress::WithoutQuery(url) : url);
    // The check gets the full address, not the shortened label, so it can still see a query such
    // as "?code=1". It stays in force for later changes until another opening replaces it.
    if (_checkUrlForClose && _checkUrlForClose(url) && _tabsListView) {
        engine::Ref<BrowserComponent> self(this);
        // Navigation goes back from the tab list's callback, not directly after the call, so
        // leaving the window stays tied to the closing of the tab.
        _tabsListView->TryCloseTabWithUrl(url, [self] {
            if (self && self->_navigation) self->_navigation->Back();
        });
    }
}

void BrowserComponent::SetTitle(const std::string& title) {
    if (_title) _title->SetText(title);
}

void BrowserComponent::SetProgress(std::int32_t sessionId, std::int32_t progressPercent) {
    if (_progressImage) {
        auto* bar = static_cast<engine::RectTransform*>(_progressImage->transform());
        const float part = static_cast<float>(progressPercent) / 100.0f;
        // Width and opacity grow together: 25 percent of a full width of 8 gives a bar 2 wide with
        // an alpha of 0.25.
        bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, part * _progressFullWidth);
        _progressImage->SetAlpha(part);
    }
    // Stands outside the image check, so listeners learn of a loaded page even in a window without
    // a progress bar. Each report of 100 or more posts again.
    if (progressPercent >= 100) EventPipe::Post(BrowserEvent{BrowserEventType::PageLoaded, sessionId});
}

void BrowserComponent::HideProgress() {
    // Only the opacity drops and the width stays; the next SetProgress sets both anew.
    if (_progressImage) _progressImage->SetAlpha(0);
}

void BrowserComponent::SetCanGoForward(bool canGoForward) {
    if (_forwardBotton) _forwardBotton->SetActive(canGoForward);
}

void BrowserComponent::SetCanGoBack(bool canGoBack) {
    if (_backBotton) _backBotton->SetActive(canGoBack);
}

void BrowserComponent::UpdateTexture(const std::shared_ptr<engine::Texture>& texture) {
    if (_pictureImage) _pictureImage->SetTexture(texture);
}

void BrowserComponent::ClickDown(const engine::RaycastHit& hit) {
    // Texture coordinates grow upwards while the presenter counts from the top of the page, hence
    // the flip: a hit at y 0.75 becomes 0.25.
    if (_presenter) _presenter->ClickDown(hit.textureCoord.x, 1 - hit.textureCoord.y);
}

void BrowserComponent::ClickUp(const engine::RaycastHit& hit) {
    if (_presenter) _presenter->ClickUp(hit.textureCoord.x, 1 - hit.textureCoord.y);
}

void BrowserComponent::Focus(const engine::RaycastHit& hit) {
    // Needs the same flip as the clicks; without it, gazing at the top edge would scroll as if it
    // were the bottom one.
    if (_presenter) _presenter->Focus(hit.textureCoord.x, 1 - hit.textureCoord.y);
}

}  // namespace corvalin
