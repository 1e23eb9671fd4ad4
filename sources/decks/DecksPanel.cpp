/*
 * Connects the deck list to the ring of cards. A finished load stores the decks, then registers
 * this object with the menu as adapter and animator, so the menu's requests to count, bind and
 * place cards come back here. Loads start when the panel is enabled and, as forced reloads, when a
 * login is heard; a load does nothing before Awake has made the data source. Page dots and arrows
 * do not touch cards: they only move the menu's target parameter, where one unit is one deck.
 */
#include "sources/decks/DecksPanel.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "sources/decks/CarouselPlacement.h"

namespace corvalin {

DecksPanel::DecksPanel(const SceneValues& values) : _menu(values.menu), _vrPages(values.vrPages) {
    for (engine::GameObject* object : values.objectToDisable) _objectToDisable.emplace_back(object);
}

// A copy takes over only the scene references. It starts without decks, data source or login
// listener and makes its own in Awake and Start. The references still point at the source's
// objects until RemapReferences has run.
DecksPanel::DecksPanel(const DecksPanel& other)
    : InjectedBehaviour(other),
      IMenuAdapter<DeckView>(other),
      IMenuAnimator<DeckView>(other),
      _menu(other._menu),
      _vrPages(other._vrPages),
      _objectToDisable(other._objectToDisable) {}

void DecksPanel::Awake() { _dataSource = std::make_shared<DecksDataSource>(); }

void DecksPanel::Start() {
    engine::Ref<DecksPanel> self(this);
    // If subscribing throws, the panel goes on with the decks that OnEnable loads and only lacks
    // the reload on login.
    try {
        // The subscription lasts as long as the networking manager; the panel may go first.
        _loginListener = LoginEventListener::StartListen(LoginEventListener::LoginEvent::Login, [self] {
            if (self) self->LoadDesks(true);
        });
    } catch (const std::exception& error) {
        AppLog::e(TAG, "logins will not reload the decks: " + engine::Clip(error.what()));
    }
}

void DecksPanel::OnEnable() {
    InjectedBehaviour::OnEnable();
    for (const engine::Ref<engine::GameObject>& object : _objectToDisable) {
        if (object) object->SetActive(false);
    }
    LoadDesks(false);
}

void DecksPanel::OnDisable() {
    // Disabled while still active and enabled: the panel is being destroyed with its scene, and the
    // objects with it.
    if (enabled() && gameObject()->activeSelf() && gameObject()->activeInHierarchy()) return;
    // Reached when the component was disabled, or the panel or a parent was deactivated. The
    // objects are switched on whatever their state was before OnEnable hid them.
    for (const engine::Ref<engine::GameObject>& object : _objectToDisable) {
        if (object) object->SetActive(true);
    }
}

void DecksPanel::LoadDesks(bool needUpdate) {
    if (!_dataSource) return;
    engine::Ref<DecksPanel> self(this);
    _dataSource->GetDecks(needUpdate)
        .Done(
            [self, needUpdate](const Decks& decks) {
                if (!self) return;
                // Stored before the menu is touched, so that Count and Bind already answer for the
                // new list.
                self->_decks = decks;
                DecksMenu* menu = self->_menu.get();
                // A menu that is already active would see no change in the SetActive(true) below.
                // Switching it off first makes a forced reload a real off-to-on step.
                if (needUpdate && menu && menu->gameObject()->activeSelf()) menu->gameObject()->SetActive(false);
                if (VRPages* pages = self->_vrPages.get()) {
                    // This runs after every successful load. Without the removal, one page change
                    // would be handled once per load so far.
                    pages->OnPageChanged.RemoveAllListeners();
                    pages->OnPageChanged.AddListener([self](int page) {
                        if (self) self->OnPageChanged(page);
                    });
                    pages->SetTotalPages(static_cast<int>(decks.size()));
                }
                if (!menu) return;
                menu->SetAdapter(self.get());
                menu->SetAnimator(self.get());
                menu->gameObject()->SetActive(true);
            },
            [](const std::exception_ptr& error) {
                AppLog::e(TAG, "decks failed to load: " + engine::Clip(engine::Message(error)));
            });
}

void DecksPanel::Next() {
    if (_menu) _menu->SetTargetParameter(_menu->TargetParameter() + 1);
}

void DecksPanel::Prev() {
    if (_menu) _menu->SetTargetParameter(_menu->TargetParameter() - 1);
}

void DecksPanel::OnPageChanged(int page) {
    if (_menu) _menu->SetTargetParameter(static_cast<float>(page));
}

void DecksPanel::Bind(DeckView* view, int index) {
    // The index must be below Count(); at() throws otherwise.
    const std::shared_ptr<DecksDataSource::Deck>& deck = _decks.at(static_cast<std::size_t>(index));
    const std::string id = deck->id.value_or("");
    std::weak_ptr<DecksDataSource> source = _dataSource;
    engine::Ref<DecksPanel> self(this);
    // The card gets its resources now, while the button asks again when clicked: a deck already
    // read comes from the cache, and one that failed gets another try. The callback holds the data
    // source weakly, so a card does not keep it alive.
    view->Init(id, deck->title.value_or(""), _dataSource->GetResources(id), [self, source, id] {
        auto data = source.lock();
        if (!data) return;
        data->GetResources(id).Done(
            [self](const DecksDataSource::Resources& resources) {
                if (self && self->_navigation) self->_navigation->OpenResourcesWindow(resources);
            },
            [](const std::exception_ptr& error) { AppLog::e(TAG, engine::Clip(engine::FullText(error))); });
    });
}

void DecksPanel::Unbind(DeckView* view) { view->Clear(); }

void DecksPanel::Animate(DeckView* view, float parameter) {
    CarouselPlacement::PlaceOnRing(view->transform(), transform(), parameter);
}

void DecksPanel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_menu);
    map.Remap(_vrPages);
    map.RemapAll(_objectToDisable);
}

}  // namespace corvalin
