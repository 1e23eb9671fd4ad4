// The home window, scene object "MainWindow": the first window opened and the bottom of the window
// stack for the rest of the run. Its content (tabs, search, reaction filter and their panels) is
// built in child objects; the window decides which remote-switched controls show (the values in
// force at Open), builds its bottom panel (Settings, Profile, Tutorial; no Back), holds its modal
// children (settings view, tutorial, companion-app prompt) and answers the companion-app event by
// opening the prompt. Open runs once per run (start routing opens the home window once), so the
// panel and the bus registration are made once; the registration lasts until the window goes.
// Scene component, main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/config/IConfiguration.h"
#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/events/ApplicationMenuOpenOvlo.h"
#include "core/events/IEventHandler.h"
#include "engine/kernel/Object.h"
#include "engine/physics/BoxCollider.h"
#include "ui/menus/MainTutorialView.h"
#include "ui/navigation/IModalContainedWindow.h"
#include "ui/navigation/IWindow.h"
#include "ui/navigation/OvloAskWindow.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/IBottomButtonInfo.h"
#include "ui/widgets/ModalView.h"

namespace corvalin {

class MainWindow : public InjectedBehaviour,
                   public IWindow,
                   public IModalContainedWindow,
                   public IEventHandler<ApplicationMenuOpenOvlo> {
public:
    // Scene data; every piece may be absent (its step is then skipped).
    struct SceneValues {
        engine::GameObject* reactionFilter = nullptr;
        engine::GameObject* decksTabButton = nullptr;
        engine::GameObject* searchButton = nullptr;
        std::vector<engine::BoxCollider*> tabsColliders;
        engine::Transform* bottomPanelTransform = nullptr;
        ModalView* settings = nullptr;
        MainTutorialView* tutorialView = nullptr;
        OvloAskWindow* ovloAskWindow = nullptr;
        // The profile button's description (its own subsystem makes it); null: none.
        std::shared_ptr<IBottomButtonInfo> profileButton;
    };

    MainWindow() = default;
    explicit MainWindow(SceneValues values);
    // A copy is a new window with the scene data, not yet opened.
    MainWindow(const MainWindow& other);
    ~MainWindow() override;

    void Open();
    void Show() override;
    void Hide() override {}
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::Skybox; }
    // Prompt first, then tutorial; the settings view is not closed by Back.
    bool TryCloseModalWindows() override;
    void OnEvent(ApplicationMenuOpenOvlo message) override;

    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    Inject<IConfiguration> _configuration{this};
    engine::Ref<engine::GameObject> _reactionFilter;
    engine::Ref<engine::GameObject> _decksTabButton;
    engine::Ref<engine::GameObject> _searchButton;
    std::vector<engine::Ref<engine::BoxCollider>> _tabsColliders;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    engine::Ref<ModalView> _settings;
    engine::Ref<MainTutorialView> _tutorialView;
    engine::Ref<OvloAskWindow> _ovloAskWindow;
    std::shared_ptr<IBottomButtonInfo> _profileButton;
    std::unique_ptr<BottomPanel> _bottomPanel;
    bool _registered = false;
};

}  // namespace corvalin
