#include "app/RewardsDemo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Text.h"
#include "net/social/SocialApi.h"
#include "social/rewards/AvailableCardToRedeem.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/BrimtokensInfo.h"
#include "social/rewards/BrimtokensRedeemCardView.h"
#include "social/rewards/BrimtokensSendEmailView.h"
#include "social/rewards/ProfileBrimtokensView.h"
#include "ui/text/VRInputField.h"
#include "ui/widgets/ConditionalButton.h"

namespace corvalin::host {
namespace {

// What the watcher printed last.
struct Printed {
    std::optional<int> coins;
    std::string block;
    std::string cards;
    std::string form;
};

std::string TextOf(const engine::ui::Text* label) { return label ? label->text() : std::string(); }

bool Shown(const engine::Component* component) {
    return component && component->gameObject()->activeInHierarchy();
}

template <typename T>
T* Screen() {
    return engine::FindObjectOfType<T>(true);
}

void PrintChange(DesktopHost& host, std::string& printed, const std::string& now) {
    if (now == printed) return;
    printed = now;
    if (!now.empty()) host.Print(now);
}

std::string CardsLine(const BrimtokensRedeemCardView& view) {
    if (!Shown(&view)) return {};
    std::string line = "rewards cards: " + TextOf(view.vendorName()) + ":";
    if (Shown(view.loadingMessage())) return line + " " + TextOf(view.loadingMessage());
    const char* separator = " ";
    for (const auto& button : view.buttons()) {
        if (!button || !Shown(button.get())) continue;
        line += separator + TextOf(button->currencyLabel()) + " for " + TextOf(button->coinsLabel()) + " coins" +
                (button->Affordable() ? "" : " (too dear)");
        separator = " | ";
    }
    return line + "; " + TextOf(view.minimumRedeem());
}

void Watch(DesktopHost& host, Printed& printed) {
    std::shared_ptr<SocialApi> api = Container::GetInstance<SocialApi>();
    std::shared_ptr<BrimtokensClient> client = api ? api->BrimtokensClient() : nullptr;
    if (client && !client->Profile()->id.empty()) {
        const int coins = client->Profile()->earningStatus.total;
        if (printed.coins != coins) host.Print("coins: " + std::to_string(coins));
        printed.coins = coins;
    }
    std::string block;
    if (auto* info = Screen<BrimtokensInfo>(); Shown(info)) {
        bool on = info->earnSwitch() && info->earnSwitch()->Condition();
        block = "rewards block: " + TextOf(info->coinsCount()) + " coins, earning " + (on ? "on" : "off");
    }
    PrintChange(host, printed.block, block);
    auto* view = Screen<BrimtokensRedeemCardView>();
    PrintChange(host, printed.cards, view ? CardsLine(*view) : std::string());
    std::string form;
    if (auto* email = Screen<BrimtokensSendEmailView>(); Shown(email)) {
        form = "rewards form: " + TextOf(email->label()) + " [" +
               (email->emailField() ? email->emailField()->Text() : std::string()) + "]";
    }
    PrintChange(host, printed.form, form);
}

}  // namespace

void InstallRewardsDemo(DesktopHost& host) {
    auto printed = std::make_shared<Printed>();
    host.AddWatcher([printed](DesktopHost& h) { Watch(h, *printed); });
}

void RunRewardsCommand(DesktopHost& host, const std::string& action, int number) {
    host.Print("rewards " + action + (action == "card" ? " " + std::to_string(number) : std::string()));
    auto* tab = Screen<ProfileBrimtokensView>();
    auto* info = Screen<BrimtokensInfo>();
    if (!tab || !info) {
        host.Print("rewards: the rewards screens are not loaded");
        return;
    }
    if (action == "open" || action == "close") {
        const bool open = action == "open";
        if (open && !tab->transform()->parent()->gameObject()->activeInHierarchy()) {
            host.Print("rewards: the profile window is not open");
            return;
        }
        info->gameObject()->SetActive(open);
        open ? tab->Show() : tab->Hide();
        return;
    }
    if (action == "switch") {
        if (!Shown(info) || !info->earnSwitch()->Active()) return host.Print("rewards: the switch cannot be clicked now");
        info->earnSwitch()->InvokeClick();
        return;
    }
    if (action == "send") {
        auto* email = Screen<BrimtokensSendEmailView>();
        if (!Shown(email)) return host.Print("rewards: the e-mail form is not shown");
        email->sendButton()->InvokeClick();
        return;
    }
    if (action == "card") {
        auto* view = Screen<BrimtokensRedeemCardView>();
        std::vector<AvailableCardToRedeem*> shown;
        if (Shown(view)) {
            for (const auto& button : view->buttons()) {
                if (button && Shown(button.get())) shown.push_back(button.get());
            }
        }
        if (number < 1 || number > static_cast<int>(shown.size())) {
            return host.Print("rewards: no card " + std::to_string(number) + " on the page shown");
        }
        // A card out of reach has no collider: the gaze would pass through it.
        if (!shown[number - 1]->Affordable()) return host.Print("rewards: that card is out of reach");
        shown[number - 1]->button()->InvokeClick();
    }
}

}  // namespace corvalin::host
