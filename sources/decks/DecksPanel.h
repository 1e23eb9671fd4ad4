// The ring of the user's deck cards around the viewer, turned by its page dots or arrows. While
// it is active the objects it stands in for are hidden. Enabling it loads the decks (from its own
// data source's cache when loaded); every login reloads them and binds every card again. A card's
// button opens the deck's window with its resources. Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "net/login/LoginEventListener.h"
#include "net/v4/Deck.h"
#include "sources/decks/DecksDataSource.h"
#include "sources/decks/DecksMenu.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class DecksPanel : public InjectedBehaviour, public IMenuAdapter<DeckView>, public IMenuAnimator<DeckView> {
public:
    static constexpr const char* TAG = "DecksPanel";
    using Decks = DecksDataSource::Decks;

    struct SceneValues {
        DecksMenu* menu = nullptr;
        VRPages* vrPages = nullptr;
        std::vector<engine::GameObject*> objectToDisable;
    };

    DecksPanel() = default;
    explicit DecksPanel(const SceneValues& values);
    DecksPanel(const DecksPanel& other);

    void Next();
    void Prev();
    void OnPageChanged(int page);
    void LoadDesks(bool needUpdate);

    int Count() const override { return static_cast<int>(_decks.size()); }
    void Bind(DeckView* view, int index) override;
    void Unbind(DeckView* view) override;
    void Animate(DeckView* view, float parameter) override;
    float ParameterChangeSpeed() const override { return 2.0f; }

    const Decks& decks() const { return _decks; }
    const std::shared_ptr<DecksDataSource>& dataSource() const { return _dataSource; }
    DecksMenu* menu() const { return _menu.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    Inject<Navigation> _navigation{this};
    engine::Ref<DecksMenu> _menu;
    engine::Ref<VRPages> _vrPages;
    std::vector<engine::Ref<engine::GameObject>> _objectToDisable;
    std::shared_ptr<DecksDataSource> _dataSource;
    std::shared_ptr<LoginEventListener> _loginListener;
    Decks _decks;
};

}  // namespace corvalin
