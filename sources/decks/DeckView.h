// One deck card: its title, the number of its resources followed by " NEW", and a small carousel
// of up to 4 cross-fading pages of 4 resource previews; its button opens the deck. The card keeps
// the id of the deck it shows, so resources that arrive for a deck it no longer shows are dropped.
// Swipes made while pointing at the card reach the page swiper through its collider.
// Scene component, main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "net/v4/Resource.h"
#include "sources/decks/ResourcesPagesMenu.h"
#include "ui/input/InputTargets.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class DeckView : public engine::Component,
                 public IMenuAdapter<ResourcesPageView>,
                 public IMenuAnimator<ResourcesPageView>,
                 public IOutsidePage {
public:
    static constexpr const char* TAG = "DeckView";
    static constexpr int RESOURCES_PER_PAGE = 4;
    static constexpr int MAX_PAGES = 4;
    using Resource = Data::V4::Generated::Resource;
    using Resources = std::vector<std::shared_ptr<Resource>>;

    struct SceneValues {
        engine::ui::Text* title = nullptr;
        engine::ui::Text* resourceCount = nullptr;
        VRButton* enterDeckButton = nullptr;
        // Authored with bounds -1 to 1.
        ResourcesPagesMenu* menu = nullptr;
        VRPages* vrPages = nullptr;
    };

    DeckView() = default;
    explicit DeckView(const SceneValues& values);
    DeckView(const DeckView& other);

    void Init(const std::string& deckId, const std::string& title, engine::Promise<Resources> resourcesPromise,
              std::function<void()> onOpenDeck);
    void Clear();
    void OnPageChanged(int page);

    engine::Collider* Collider() override;

    int Count() const override;
    void Bind(ResourcesPageView* view, int index) override;
    void Unbind(ResourcesPageView* view) override;
    void Animate(ResourcesPageView* view, float parameter) override;
    float ParameterChangeSpeed() const override { return 1.0f; }

    const std::string& deckId() const { return _deckId; }
    const Resources& resources() const { return _resources; }
    engine::ui::Text* title() const { return _title.get(); }
    engine::ui::Text* resourceCount() const { return _resourceCount.get(); }
    VRButton* enterDeckButton() const { return _enterDeckButton.get(); }
    ResourcesPagesMenu* menu() const { return _menu.get(); }
    VRPages* vrPages() const { return _vrPages.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowResources(const Resources& resources);

    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _resourceCount;
    engine::Ref<VRButton> _enterDeckButton;
    engine::Ref<ResourcesPagesMenu> _menu;
    engine::Ref<VRPages> _vrPages;
    engine::Ref<engine::BoxCollider> _collider;
    Resources _resources;
    std::string _deckId;
};

}  // namespace corvalin
