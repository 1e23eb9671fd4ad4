// One denomination button of the denominations view: the vendor's currency with the amount, and the
// price in coins. It is armed by Init: affordable (the current rewards balance is at least the
// price) it is clickable (its box collider on) and a click raises OnClickEvent with the
// denomination; otherwise its labels turn the not-affordable colour and its collider is off, so the
// ray passes through it. Recycled to the pool (disabled), it drops every handler of OnClickEvent
// and of its button.
//
// Scene component (copied from a template by the pool), main thread only.
#pragma once

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "social/rewards/RedeemCardInfo.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class SocialApi;

class AvailableCardToRedeem : public InjectedBehaviour {
public:
    struct SceneValues {
        engine::ui::Text* currency = nullptr;
        engine::ui::Text* coins = nullptr;
        VRButton* button = nullptr;
        engine::Color notAvailableColor{1, 0, 0, 1};
        engine::Color defaultColor{1, 1, 1, 1};
    };

    AvailableCardToRedeem() = default;
    explicit AvailableCardToRedeem(const SceneValues& values)
        : _currency(values.currency), _coins(values.coins), _button(values.button),
          _notAvailableColor(values.notAvailableColor), _defaultColor(values.defaultColor) {}
    AvailableCardToRedeem(const AvailableCardToRedeem& other)
        : InjectedBehaviour(other), _currency(other._currency), _coins(other._coins), _button(other._button),
          _notAvailableColor(other._notAvailableColor), _defaultColor(other._defaultColor) {}

    // Fills the labels and arms the button for the balance of the current rewards state (0 without
    // one).
    void Init(const RedeemCardInfo& cardInfo);

    engine::Event<RedeemCardInfo> OnClickEvent;

    bool Affordable() const { return _collider && _collider->enabled(); }
    engine::ui::Text* currencyLabel() const { return _currency.get(); }
    engine::ui::Text* coinsLabel() const { return _coins.get(); }
    VRButton* button() const { return _button.get(); }

    // Takes the box collider of its own object.
    void Awake() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_currency);
        map.Remap(_coins);
        map.Remap(_button);
    }

private:
    void SetLabelsColor(const engine::Color& color);

    Inject<SocialApi> _socialApi{this};
    engine::Ref<engine::ui::Text> _currency;
    engine::Ref<engine::ui::Text> _coins;
    engine::Ref<VRButton> _button;
    engine::Color _notAvailableColor{1, 0, 0, 1};
    engine::Color _defaultColor{1, 1, 1, 1};
    engine::Ref<engine::BoxCollider> _collider;
};

}  // namespace corvalin
