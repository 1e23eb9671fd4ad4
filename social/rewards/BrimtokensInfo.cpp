/*
 * Shows the coin balance and drives the earning switch from server replies. Awake wires both
 * clicks to one handler, OnEnable fills the widgets from a profile request, and OnSwitch sends the
 * opposite setting and applies it once accepted. A reply can outlive the component, so the
 * callbacks hold engine::Ref handles and test them before touching a widget.
 */
#include "social/rewards/BrimtokensInfo.h"

#include <memory>
#include <string>

#include "core/events/EventPipe.h"
#include "engine/kernel/MainThread.h"
#include "net/social/SocialApi.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/ProfileMutableParameter.h"
#include "ui/widgets/Toast.h"

namespace corvalin {

void BrimtokensInfo::Awake() {
    engine::Ref<BrimtokensInfo> self(this);
    if (_earnSwitch) {
        auto handler = [self] {
            if (self) self->OnSwitch();
        };
        _earnSwitch->SetTrueClick.AddListener(handler);
        _earnSwitch->SetFalseClick.AddListener(handler);
    }
    EventPipe::Register<CardRedeemEvent>(this);
    // OnDestroy unregisters only when this is set, so a component destroyed before Awake ran
    // leaves the bus alone.
    _registered = true;
}

void BrimtokensInfo::OnDestroy() {
    if (_registered) EventPipe::Unregister<CardRedeemEvent>(this);
    _registered = false;
}

void BrimtokensInfo::ShowCoins(std::int32_t coins) {
    if (_coinsCount) _coinsCount->SetText(std::to_string(coins));
}

void BrimtokensInfo::OnEnable() {
    InjectedBehaviour::OnEnable();
    if (!_socialApi) return;
    engine::Ref<BrimtokensInfo> self(this);
    _socialApi->RequestProfile(
        [self](const std::shared_ptr<BrimtokensProfileItem>& profile) {
            if (!self || !profile) return;
            self->ShowCoins(profile->earningStatus.total);
            if (self->_earnSwitch) self->_earnSwitch->SetCondition(profile->adEnabled);
        },
        [self](const std::string& failure) {
            // Comes before the test of self, so the failure is shown even when the component is
            // already gone.
            Toast::ShowText(PROFILE_FAILED + failure, TOAST_SECONDS);
            if (!self) return;
            self->ShowCoins(0);
            if (self->_earnSwitch) self->_earnSwitch->SetCondition(false);
        });
}

void BrimtokensInfo::OnSwitch() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!_earnSwitch || !_socialApi) return;
    _earnSwitch->SetActive(false);
    // Fixed at the click and carried into the reply: a switch that is on sends false, and
    // acceptance sets exactly that value instead of toggling again.
    const bool wanted = !_earnSwitch->Condition();
    // The reply needs just the button, so it holds the button and not the component.
    engine::Ref<ConditionalButton> earnSwitch(_earnSwitch.get());
    _socialApi->UpdateProfile(
        {std::make_shared<AdEnableProfileMutableParameter>(wanted)},
        [earnSwitch, wanted](bool accepted) {
            if (!earnSwitch) return;
            // A refusal leaves the setting as it was, open to another try.
            if (accepted) earnSwitch->SetCondition(wanted);
            earnSwitch->SetActive(true);
        },
        [earnSwitch](const std::string& failure) {
            Toast::ShowText(SWITCH_FAILED + failure, TOAST_SECONDS);
            if (!earnSwitch) return;
            earnSwitch->SetActive(true);
            earnSwitch->SetCondition(false);
        });
}

void BrimtokensInfo::OnEvent(CardRedeemEvent) {
    std::shared_ptr<BrimtokensClient> client = _socialApi ? _socialApi->BrimtokensClient() : nullptr;
    // The balance is read from the client, not from the event, so the redeem has to be booked
    // there before the event is sent.
    if (client) ShowCoins(client->Profile()->earningStatus.total);
}

}  // namespace corvalin
