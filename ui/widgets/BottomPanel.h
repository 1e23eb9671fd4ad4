// The row of bottom buttons under a window: copies of the bottom-button template, one per
// description, placed side by side and centred on the anchor transform the window gives, two
// button widths apart. The row is built once (CreateButtons) and never re-placed: hiding a button
// leaves a gap. The buttons belong to the scene under the anchor.
//
// A plain object made by the window that shows it; the bottom-button assets and the navigator come
// from the container when it is constructed. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomButtonComponent.h"
#include "ui/widgets/BottomButtons.h"
#include "ui/widgets/IBottomButtonInfo.h"

namespace corvalin {

class BottomPanel : public Injected {
public:
    using Infos = std::vector<std::shared_ptr<IBottomButtonInfo>>;

    // With `withBackButton` the row starts with a Back button whose click is the navigator's Back,
    // followed by `infos`.
    BottomPanel(engine::Transform* transform, Infos infos, bool withBackButton);
    // Always starts with a Back button, followed by `infos`. Without a check its click does nothing;
    // when the check answers true it goes back at once; otherwise it goes back once the check,
    // polled every frame on the main-thread pump, answers true. One Back at most waits per panel:
    // clicks while it waits add nothing.
    BottomPanel(engine::Transform* transform, std::function<bool()> checkBackButtonAvailability, Infos infos = {});

    // A window's row with Back alone under `anchor`, built at once when the scene has its bottom
    // buttons (a bare test scene has none to copy from).
    static std::unique_ptr<BottomPanel> BackRow(engine::Transform* anchor);
    // A modal window's own row under `anchor`: one button of the Back type whose click runs `close`
    // (not the navigator's Back), built at once.
    static std::unique_ptr<BottomPanel> CloseRow(engine::Transform* anchor, std::function<void()> close);

    // Builds the row; only the first call does anything. A description whose type has no asset
    // throws, leaving the buttons made so far unplaced (the panel counts as built).
    void CreateButtons();

    // The buttons made, in row order.
    const std::vector<engine::Ref<BottomButtonComponent>>& items() const { return _items; }
    // Whether a Back is waiting for the check.
    bool backPending() const { return *_backPending; }

private:
    std::function<void()> BackAction();
    std::function<void()> WaitingBackAction(std::function<bool()> check);
    void PlaceRow();

    Inject<BottomButtons> _bottomButtons{this};
    Inject<Navigation> _navigation{this};
    std::vector<engine::Ref<BottomButtonComponent>> _items;
    engine::Ref<engine::Transform> _transform;
    bool _init = false;
    Infos _info;
    // Shared with the waiting Back action, which may run after the panel is gone.
    std::shared_ptr<bool> _backPending = std::make_shared<bool>(false);
};

}  // namespace corvalin
