/*
 * Builds a row of bottom buttons around an anchor. The constructors only collect descriptions,
 * putting the Back button they add themselves in front. CreateButtons then does the scene work
 * once: it prepares each description, copies the template, binds the copy and finally places the
 * whole row. Back goes to the navigator at once or, when given an availability check, as soon as
 * that check passes.
 */
#include "ui/widgets/BottomPanel.h"

#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"

namespace corvalin {
namespace {

// A missing navigator shows up on the click, as an exception, not while the panel is being built.
void GoBack(const std::shared_ptr<Navigation>& navigation) {
    if (!navigation) throw engine::NullReferenceException("the bottom panel's Back button has no navigator");
    navigation->Back();
}

}  // namespace

std::unique_ptr<BottomPanel> BottomPanel::BackRow(engine::Transform* anchor) {
    auto panel = std::make_unique<BottomPanel>(anchor, Infos{}, true);
    // With no BottomButtons registered the panel is returned without buttons, and _init stays
    // false.
    if (Container::GetInstance<BottomButtons>()) panel->CreateButtons();
    return panel;
}

std::unique_ptr<BottomPanel> BottomPanel::CloseRow(engine::Transform* anchor, std::function<void()> close) {
    auto panel = std::make_unique<BottomPanel>(
        anchor, Infos{std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Back, std::move(close))}, false);
    panel->CreateButtons();
    return panel;
}

BottomPanel::BottomPanel(engine::Transform* transform, Infos infos, bool withBackButton) : _transform(transform) {
    if (withBackButton) {
        _info.push_back(std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Back, BackAction()));
    }
    for (auto& info : infos) _info.push_back(std::move(info));
}

BottomPanel::BottomPanel(engine::Transform* transform, std::function<bool()> checkBackButtonAvailability, Infos infos)
    : _transform(transform) {
    _info.push_back(std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Back,
                                                             WaitingBackAction(std::move(checkBackButtonAvailability))));
    for (auto& info : infos) _info.push_back(std::move(info));
}

std::function<void()> BottomPanel::BackAction() {
    // Captures the navigator and not the panel, so the action does not depend on the panel still
    // existing.
    return [navigation = _navigation.shared()] { GoBack(navigation); };
}

std::function<void()> BottomPanel::WaitingBackAction(std::function<bool()> check) {
    // Without a check the Back button is still listed, but clicking it does nothing.
    if (!check) return [] {};
    return [navigation = _navigation.shared(), check = std::move(check), pending = _backPending] {
        // Clicks made while a wait is running are dropped, so several impatient clicks lead to one
        // step back, not several.
        if (*pending) return;
        if (check()) {
            GoBack(navigation);
            return;
        }
        *pending = true;
        // Finally stands before Then so that the flag is cleared before navigating, and also when
        // the wait fails; otherwise an exception from GoBack could leave Back blocked.
        auto waited = AsyncManager::WaitUntil([check](const engine::TimeData&) { return check(); })
                          .Finally([pending] { *pending = false; })
                          .Then([navigation] { GoBack(navigation); });
        IPromiseExtentions::LogCatch(waited);
    };
}

void BottomPanel::CreateButtons() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_init) return;
    _init = true;
    BottomButtonComponent* buttonTemplate = _bottomButtons->Template();
    if (!buttonTemplate) throw engine::NullReferenceException("the bottom buttons have no button template");
    for (const auto& info : _info) {
        // The description gets the assets first, because button->Init reads and draws its asset
        // straight away.
        info->Init(*_bottomButtons);
        engine::GameObject* copy = engine::GameObject::Instantiate(buttonTemplate->gameObject(), _transform.get());
        auto* button = copy->GetComponent<BottomButtonComponent>();
        button->Init(info);
        _items.emplace_back(button);
    }
    // Runs after the loop because each offset depends on the final number of buttons.
    PlaceRow();
}

void BottomPanel::PlaceRow() {
    auto* templateRect = dynamic_cast<engine::RectTransform*>(_bottomButtons->Template()->transform());
    // A template without a RectTransform gives width 0, which puts all the buttons on the anchor's
    // position.
    const float width = templateRect ? templateRect->rect().width : 0.0f;
    engine::Transform* anchor = _transform.get();
    const engine::Vector3 origin = anchor ? anchor->position() : engine::Vector3::zero();
    const engine::Quaternion rotation = anchor ? anchor->rotation() : engine::Quaternion::identity();
    const float scale = anchor ? anchor->lossyScale().x : 1.0f;
    const int count = static_cast<int>(_items.size());
    for (int i = 0; i < count; ++i) {
        engine::Transform* button = _items[static_cast<std::size_t>(i)]->transform();
        // Centres the row on the anchor, with neighbours two scaled widths apart. For width 1 and
        // scale 1, three buttons land at -2, 0 and 2, two at -1 and 1, and a single one at 0. The
        // anchor's scale turns the template's local width into world units.
        const float offset = static_cast<float>(1 - count + 2 * i) * width * scale;
        button->SetPositionAndRotation(origin + engine::Vector3(offset, 0, 0), rotation);
    }
}

}  // namespace corvalin
