// The rewards block of the own profile: the coin balance and the switch for earning coins from
// adverts (its condition: earning is on), with two captions the scene words. Each time it is enabled
// it asks for the rewards profile and shows its balance and advert setting (a failure toasts
// "Request profile failed : " + the text for 1.5 s and shows 0 and off). A click on the switch makes
// it inactive and asks the server for the opposite setting: accepted, the switch is active again
// with the new setting; refused, active again with its previous setting; failed, "Earn money
// request failed : " + the text for 1.5 s and active again, off. After a redeem (CardRedeemEvent)
// it shows the current rewards state's balance.
//
// Registered on the event bus from creation to destruction. Scene component, main thread only.
#pragma once

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/events/CardRedeemEvent.h"
#include "core/events/IEventHandler.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ConditionalButton.h"

namespace corvalin {

class SocialApi;

class BrimtokensInfo : public InjectedBehaviour, public IEventHandler<CardRedeemEvent> {
public:
    static constexpr float TOAST_SECONDS = 1.5f;
    static constexpr const char* PROFILE_FAILED = "Request profile failed : ";
    static constexpr const char* SWITCH_FAILED = "Earn money request failed : ";

    struct SceneValues {
        engine::ui::Text* coinsCount = nullptr;
        ConditionalButton* earnSwitch = nullptr;
        engine::ui::Text* coinsCaption = nullptr;
        engine::ui::Text* updateRateCaption = nullptr;
    };

    BrimtokensInfo() = default;
    explicit BrimtokensInfo(const SceneValues& values)
        : _coinsCount(values.coinsCount), _earnSwitch(values.earnSwitch), _coinsCaption(values.coinsCaption),
          _updateRateCaption(values.updateRateCaption) {}
    BrimtokensInfo(const BrimtokensInfo&) = delete;

    engine::ui::Text* coinsCount() const { return _coinsCount.get(); }
    ConditionalButton* earnSwitch() const { return _earnSwitch.get(); }

    void OnEvent(CardRedeemEvent message) override;

    // Both clicks of the switch go to its handler; registers for CardRedeemEvent.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnSwitch();
    void ShowCoins(std::int32_t coins);

    Inject<SocialApi> _socialApi{this};
    engine::Ref<engine::ui::Text> _coinsCount;
    engine::Ref<ConditionalButton> _earnSwitch;
    engine::Ref<engine::ui::Text> _coinsCaption;
    engine::Ref<engine::ui::Text> _updateRateCaption;
    bool _registered = false;
};

}  // namespace corvalin
