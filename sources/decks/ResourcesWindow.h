// The window of one opened deck, scene object "ResourcesWindow": a ring of pages of PER_PAGE
// resources turned with its page dots or by swiping anywhere (left: next page, right: previous)
// while the window is enabled; its bottom row holds Back alone. Show(resources) comes before the
// navigator shows the window: another deck starts on its first page, the same one (shown again
// after an article) where it was. Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "net/v4/Resource.h"
#include "sources/decks/ResourcesPagesMenu.h"
#include "ui/input/AppInput.h"
#include "ui/input/InputObservers.h"
#include "ui/navigation/IWindow.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class ResourcesWindow : public InjectedBehaviour,
                        public IWindow,
                        public IMenuAdapter<ResourcesPageView>,
                        public IMenuAnimator<ResourcesPageView>,
                        public IOutsideSwipeObserver {
public:
    static constexpr int PER_PAGE = 7;
    using Resource = Data::V4::Generated::Resource;
    using Resources = std::vector<std::shared_ptr<Resource>>;

    struct SceneValues {
        ResourcesPagesMenu* menu = nullptr;
        VRPages* vrPages = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
    };

    ResourcesWindow() = default;
    explicit ResourcesWindow(const SceneValues& values);
    ResourcesWindow(const ResourcesWindow& other);

    void Show(const Resources& resources);
    void Show() override;
    void Hide() override {}
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::Skybox; }
    void Swipe(corvalin::Swipe swipe) override;

    int Count() const override;
    void Bind(ResourcesPageView* view, int index) override;
    void Unbind(ResourcesPageView* view) override;
    void Animate(ResourcesPageView* view, float parameter) override;
    float ParameterChangeSpeed() const override { return 2.0f; }

    const Resources& resources() const { return _resources; }
    ResourcesPagesMenu* menu() const { return _menu.get(); }
    VRPages* vrPages() const { return _vrPages.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    Inject<AppInput> _appInput{this};
    engine::Ref<ResourcesPagesMenu> _menu;
    engine::Ref<VRPages> _vrPages;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    std::unique_ptr<BottomPanel> _bottomPanel;
    Resources _resources;
    bool _newDeck = false;
    bool _registered = false;
};

}  // namespace corvalin
