// The web browser window, scene object "BrowserWindow": the page texture on a flat surface, the
// page title and address, a progress bar, Back and Forward, an address button that opens the text
// input, the tab list with its buttons, a carousel of the user's text bookmarks, the bottom row
// (Back, Tutorial) and the browser tutorial. The window is a view: its presenter (Browser), made
// on the first enabling or opening and kept for the run, does the work.
//
// Open(url, params) is the one entry for "open this address": it waits until the browser is
// ready, then loads the address in the active tab (or a new one), optionally under the loading
// plane until that tab's page has loaded or any tab event comes. An opening with a CheckUrl (a web
// login) marks its tab private: never saved, its address shown without the query; and it never
// becomes the browser's first address, so no unmarked tab opens the login page as well. An address
// that the browser refuses (see BrowserAddress) is logged and opens nothing.
//
// The bottom row's Back waits, checking once per frame, until no page callback waits for the main
// thread. The presenter is shut down with the window (the end of the run), so that the web engine
// lets go of the proxies that hold it. Scene component, main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "media/browser/BrowserComponentParams.h"
#include "media/browser/IBrowserDisplayView.h"
#include "ui/input/InputTargets.h"
#include "ui/menus/SimpleTutorialView.h"
#include "ui/navigation/IModalContainedWindow.h"
#include "ui/navigation/IWindow.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRButtonSwitchActivate.h"

namespace corvalin {

class BottomPanel;
class Browser;
class BrowserTabsListAdapter;
class BrowserTabsListView;

class BrowserComponent : public InjectedBehaviour,
                         public IWindow,
                         public IBrowserDisplayView,
                         public ISwipeTarget,
                         public IModalContainedWindow {
public:
    static constexpr const char* TAG = "BrowserComponent";

    struct SceneValues {
        engine::ui::RawImage* pictureImage = nullptr;
        VRButton* urlButton = nullptr;
        engine::ui::Image* progressImage = nullptr;
        engine::ui::Text* title = nullptr;
        engine::ui::Text* url = nullptr;
        VRButtonSwitchActivate* backBotton = nullptr;
        VRButtonSwitchActivate* forwardBotton = nullptr;
        BrowserTabsListView* tabsListView = nullptr;
        BrowserTabsListAdapter* tabsListAdapter = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
        SimpleTutorialView* tutorialView = nullptr;
        engine::GameObject* loadingPlane = nullptr;
    };

    BrowserComponent() = default;
    explicit BrowserComponent(const SceneValues& values);
    // A copy is a new window with the scene data and no presenter.
    BrowserComponent(const BrowserComponent& other);
    ~BrowserComponent() override;

    // An empty address does nothing (the navigator's form without an address shows the saved tabs).
    void Open(const std::string& url, BrowserComponentParams browserParams);
    // The last opening as it was asked (address and parameters), and how many there were.
    const std::string& url() const { return _openedUrl; }
    const BrowserComponentParams& params() const { return _openedParams; }
    int openCount() const { return _openCount; }

    void Show() override {}
    void Hide() override {}
    // Posts BrowserEvent Close.
    void Close() override;
    EnvironmentType Environment() override { return EnvironmentType::Skybox; }
    bool TryCloseModalWindows() override;
    void Swipe(corvalin::Swipe direction) override;

    engine::GameObject* DeactivatedObject() override { return gameObject(); }
    void UrlChanged(const std::string& url) override;
    void SetTitle(const std::string& title) override;
    void SetProgress(std::int32_t sessionId, std::int32_t progressPercent) override;
    void HideProgress() override;
    void SetCanGoForward(bool canGoForward) override;
    void SetCanGoBack(bool canGoBack) override;
    void UpdateTexture(const std::shared_ptr<engine::Texture>& texture) override;
    void OnTextureReady(const std::shared_ptr<engine::Texture>& texture) override { UpdateTexture(texture); }

    // A hit on the page surface: the presenter's operation with (u, 1 - v) of its texture coordinate.
    void ClickDown(const engine::RaycastHit& hit);
    void ClickUp(const engine::RaycastHit& hit);
    void Focus(const engine::RaycastHit& hit);

    // Null before the first enabling or opening.
    Browser* presenter() const { return _presenter.get(); }
    BrowserTabsListView* tabsListView() const { return _tabsListView.get(); }
    BrowserTabsListAdapter* tabsListAdapter() const { return _tabsListAdapter.get(); }
    engine::GameObject* loadingPlane() const { return _loadingPlane.get(); }
    engine::ui::Image* progressImage() const { return _progressImage.get(); }
    engine::ui::Text* titleText() const { return _title.get(); }
    engine::ui::Text* urlText() const { return _url.get(); }
    VRButton* urlButton() const { return _urlButton.get(); }
    VRButtonSwitchActivate* backButton() const { return _backBotton.get(); }
    VRButtonSwitchActivate* forwardButton() const { return _forwardBotton.get(); }
    engine::ui::RawImage* pictureImage() const { return _pictureImage.get(); }
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void InitIfNotAlready();
    void BuildBottomPanel();
    void ShowLoadingPlane(bool show);

    engine::Ref<engine::ui::RawImage> _pictureImage;
    engine::Ref<VRButton> _urlButton;
    engine::Ref<engine::ui::Image> _progressImage;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _url;
    engine::Ref<VRButtonSwitchActivate> _backBotton;
    engine::Ref<VRButtonSwitchActivate> _forwardBotton;
    engine::Ref<BrowserTabsListView> _tabsListView;
    engine::Ref<BrowserTabsListAdapter> _tabsListAdapter;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    engine::Ref<SimpleTutorialView> _tutorialView;
    engine::Ref<engine::GameObject> _loadingPlane;
    Inject<Navigation> _navigation{this};

    std::shared_ptr<Browser> _presenter;
    std::function<bool(const std::string&)> _checkUrlForClose;
    std::string _startUrl;
    std::array<engine::Vector3, 4> _worldCorners{};
    // The progress bar's width as laid out in the scene, in its own space.
    float _progressFullWidth = 0;
    bool _isInit = false;
    std::unique_ptr<BottomPanel> _bottomPanel;
    std::string _openedUrl;
    BrowserComponentParams _openedParams;
    int _openCount = 0;
};

}  // namespace corvalin
