// What the two photo list windows share: a paged list of 9 entries a page with every entry at hand
// (emulated pagination), fading its entries' canvas group out and in over 0.5 s around each page
// load, the skybox environment, a bottom row of Back and one Tutorial button, and Back closing an
// open tutorial first. The bottom row is built on the first enable, when the scene gives its anchor
// and the bottom-button assets are registered. Scene component, main thread only.
#pragma once

#include <functional>
#include <memory>

#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/menus/SimpleTutorialView.h"
#include "ui/navigation/IModalContainedWindow.h"
#include "ui/navigation/IWindow.h"
#include "ui/widgets/BottomButtons.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"

namespace corvalin {

template <typename TItem>
class PhotoListWindow : public AbstractPaginatedMenu<TItem>, public IWindow, public IModalContainedWindow {
    using Menu = AbstractPaginatedMenu<TItem>;

public:
    struct SceneValues : Menu::SceneValues {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
        SimpleTutorialView* tutorialView = nullptr;
    };

    static constexpr int PER_PAGE = 9;

    int PerPage() const override { return PER_PAGE; }
    int TotalPages() const override { return (TotalCount() + PER_PAGE - 1) / PER_PAGE; }
    void SetTotalPages(int) override {}
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 0.5f; }
    virtual int TotalCount() const = 0;

    void Show() override {}
    void Hide() override {}
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::Skybox; }

    bool TryCloseModalWindows() override {
        if (!_tutorialView || !_tutorialView->gameObject()->activeSelf()) return false;
        _tutorialView->Close();
        return true;
    }

    SimpleTutorialView* tutorialView() const { return _tutorialView.get(); }
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        Menu::RemapReferences(map);
        map.Remap(_canvasGroup);
        map.Remap(_bottomPanelTransform);
        map.Remap(_tutorialView);
    }

protected:
    explicit PhotoListWindow(const SceneValues& values)
        : Menu(values),
          _canvasGroup(values.canvasGroup),
          _bottomPanelTransform(values.bottomPanelTransform),
          _tutorialView(values.tutorialView) {}
    PhotoListWindow(const PhotoListWindow& other)
        : Menu(other),
          _canvasGroup(other._canvasGroup),
          _bottomPanelTransform(other._bottomPanelTransform),
          _tutorialView(other._tutorialView) {}

    void AnimateBeforeLoad(float t) override {
        if (_canvasGroup) _canvasGroup->SetAlpha(1 - t);
    }
    void AnimateAfterLoad(float t) override {
        if (_canvasGroup) _canvasGroup->SetAlpha(t);
    }
    bool CheckBoundaries(int id) const override { return id >= 0 && id <= TotalCount() - 1; }
    void Unbind(TItem* item) override {
        if (item) item->Cleanup();
    }

    // Builds the bottom row with a Tutorial button that runs `open` on the tutorial view.
    void BuildBottomPanel(void (SimpleTutorialView::*open)()) {
        if (_bottomPanel || !_bottomPanelTransform || !Container::GetInstance<BottomButtons>()) return;
        engine::Ref<SimpleTutorialView> tutorial = _tutorialView;
        auto info = std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Tutorial, [tutorial, open] {
            if (tutorial) (tutorial.get()->*open)();
        });
        _bottomPanel = std::make_unique<BottomPanel>(_bottomPanelTransform.get(), BottomPanel::Infos{info}, true);
        _bottomPanel->CreateButtons();
    }

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    engine::Ref<SimpleTutorialView> _tutorialView;
    std::unique_ptr<BottomPanel> _bottomPanel;
};

}  // namespace corvalin
