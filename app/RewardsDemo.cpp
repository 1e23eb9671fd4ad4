/*
 * Prints the state of the rewards screens as text and drives them from script commands. On each
 * run the watcher builds one line per screen from what is visible and prints those that differ
 * from the last. Commands echo themselves, find the screens afresh and click or set their
 * controls, so the two sides share no state. Both include inactive objects when they search, which
 * is why visibility is tested separately before a screen is read or clicked.
 */
#include "app/RewardsDemo.h"

#include <memory>
#include <optional>
#include <type_traits>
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
#include "social/rewards/ProfileBrimtokensCardListView.h"
#include "social/rewards/ProfileBrimtokensOffersListView.h"
#include "social/rewards/ProfileBrimtokensView.h"
#include "ui/text/VRInputField.h"
#include "ui/widgets/ConditionalButton.h"

namespace corvalin::host {
namespace {

// What the watcher printed last.
struct Printed {
    // Optional so that a balance of 0 is still printed the first time. The strings need no such
    // state, as an empty one means the screen shows nothing.
    std::optional<int> coins;
    std::string block;
    std::string offers;
    std::string vendors;
    std::string cards;
    std::string form;
};

std::string TextOf(const engine::ui::Text* label) { return label ? label->text() : std::string(); }

bool Shown(const engine::Component* component) {
    return component && component->gameObject()->activeInHierarchy();
}

// Finds the screen even while it is hidden, and gives null if there is none. Callers test `Shown`
// when they need it visible.
template <typename T>
T* Screen() {
    return engine::WatchObjectOfType<T>(true);
}

// A screen that disappears gives an empty line, which is stored but not printed. When the screen
// comes back with the same content, its line is therefore printed again.
void PrintChange(DesktopHost& host, std::string& printed, const std::string& now) {
    if (now == printed) return;
    printed = now;
    if (!now.empty()) host.Print(now);
}

// While the loading message is up it takes the place of the cards. Otherwise two cards read like
// "A for 500 coins | B for 1000 coins (too dear)", followed by the minimum to redeem.
std::string CardsLine(const BrimtokensRedeemCardView& view) {
    if (!Shown(&view)) return {};
    std::string line = "rewards cards: " + TextOf(view.vendorName()) + ":";
    if (Shown(view.loadingMessage())) return line + " " + TextOf(view.loadingMessage());
    const char* separator = " ";
    for (const auto& button : view.buttons()) {
        // Empty and hidden slots are skipped. The "card N" command filters the same way, so N
        // counts the cards in the order printed here.
        if (!button || !Shown(button.get())) continue;
        line += separator + TextOf(button->currencyLabel()) + " for " + TextOf(button->coinsLabel()) + " coins" +
                (button->Affordable() ? "" : " (too dear)");
        separator = " | ";
    }
    return line + "; " + TextOf(view.minimumRedeem());
}

// The page a list shows once its fade-in has ended, or its error; empty while it loads or hides.
template <typename List, typename Describe>
std::string ListLine(const List* list, const char* what, Describe describe) {
    if (!Shown(list)) return {};
    // Decided at compile time, so `content()` is required of the vendor list alone and other list
    // types need not have it.
    if constexpr (std::is_same_v<List, ProfileBrimtokensCardListView>) {
        if (!list->content()->activeSelf()) return {};
    }
    const ErrorHandlingSettings& error = list->errorHandlingSettings();
    // Tested before the state, so an error is reported even if the list never becomes ready.
    if (error.Configured() && error.ErrorDataHolder->activeSelf()) {
        return std::string("rewards ") + what + ": " + error.ErrorText->text();
    }
    if (list->CurrentState() != SocialMenuStates::Ready) return {};
    // The list counts pages from 0 and the line from 1: page 0 of three prints as "(page 1 of 3)".
    std::string line = std::string("rewards ") + what + " (page " + std::to_string(list->CurrentPage() + 1) + " of " +
                       std::to_string(list->totalPages()) + "):";
    const char* separator = " ";
    for (const auto& view : list->currentActiveItems()) {
        if (!view) continue;
        line += separator + describe(*view);
        separator = " | ";
    }
    return line;
}

void Watch(DesktopHost& host, Printed& printed) {
    std::shared_ptr<SocialApi> api = Container::GetInstance<SocialApi>();
    std::shared_ptr<BrimtokensClient> client = api ? api->BrimtokensClient() : nullptr;
    // An empty id means there is no profile to report on yet, so its coin total is not taken for a
    // real balance.
    if (client && !client->Profile()->id.empty()) {
        const int coins = client->Profile()->earningStatus.total;
        if (printed.coins != coins) host.Print("coins: " + std::to_string(coins));
        printed.coins = coins;
    }
    std::string block;
    // The label and switch may be missing: a missing label prints as empty text, a missing switch
    // as "off".
    if (auto* info = Screen<BrimtokensInfo>(); Shown(info)) {
        bool on = info->earnSwitch() && info->earnSwitch()->Condition();
        block = "rewards block: " + TextOf(info->coinsCount()) + " coins, earning " + (on ? "on" : "off");
    }
    PrintChange(host, printed.block, block);
    auto* offers = Screen<ProfileBrimtokensOffersListView>();
    // The row format is passed in as a function, here title and reward; the vendor tiles below
    // give the title alone.
    PrintChange(host, printed.offers,
                offers && Shown(offers)
                    ? ListLine(offers, "offers", [](const BrimtokensOffersView& row) {
                          return TextOf(row.Title.get()) + " (" + TextOf(row.Reward.get()) + ")";
                      })
                    : std::string());
    auto* vendors = Screen<ProfileBrimtokensCardListView>();
    PrintChange(host, printed.vendors,
                ListLine(vendors, "vendors", [](const BrimtokensCardView& tile) { return TextOf(tile.Title.get()); }));
    auto* view = Screen<BrimtokensRedeemCardView>();
    PrintChange(host, printed.cards, view ? CardsLine(*view) : std::string());
    std::string form;
    if (auto* email = Screen<BrimtokensSendEmailView>(); Shown(email)) {
        // Includes the field's current text in brackets, so a change of the address counts as a
        // change of the form and prints it again.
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

// Echoes the command before checking anything, so a refusal follows the command it answers. Each
// action checks that its own screen is usable and otherwise prints the reason.
void RunRewardsCommand(DesktopHost& host, const std::string& action, int number, const std::string& address) {
    const bool numbered = action == "card" || action == "vendor";
    host.Print("rewards " + action + (numbered ? " " + std::to_string(number) : std::string()) +
               (action == "email" ? " " + address : std::string()));
    auto* tab = Screen<ProfileBrimtokensView>();
    auto* info = Screen<BrimtokensInfo>();
    // Tested for all actions, including those that do not use these two screens themselves.
    if (!tab || !info) {
        host.Print("rewards: the rewards screens are not loaded");
        return;
    }
    if (action == "open" || action == "close") {
        const bool open = action == "open";
        // The parent is tested because the tab itself may be hidden before it is opened. Closing
        // needs no such test.
        if (open && !tab->transform()->parent()->gameObject()->activeInHierarchy()) {
            host.Print("rewards: the profile window is not open");
            return;
        }
        // The block with the balance is a separate object from the tab, so the two are switched
        // together.
        info->gameObject()->SetActive(open);
        open ? tab->Show() : tab->Hide();
        return;
    }
    if (action == "switch") {
        // Being visible is not enough: the switch can be shown and yet not accept a click.
        if (!Shown(info) || !info->earnSwitch()->Active()) return host.Print("rewards: the switch cannot be clicked now");
        info->earnSwitch()->InvokeClick();
        return;
    }
    if (action == "send" || action == "email") {
        auto* email = Screen<BrimtokensSendEmailView>();
        // "email" just fills the field and "send" just clicks, so a script gives the address first
        // and sends with a second command.
        if (!Shown(email)) return host.Print("rewards: the e-mail form is not shown");
        // Stands in for typing the address into the field through the text input panel.
        action == "email" ? email->emailField()->SetText(address) : email->sendButton()->InvokeClick();
        return;
    }
    if (action == "next" || action == "prev") {
        auto* vendors = Screen<ProfileBrimtokensCardListView>();
        // The page control is tested as well as the list, as both actions below go through it.
        if (!Shown(vendors) || !vendors->pages()) return host.Print("rewards: the vendor list is not shown");
        action == "next" ? vendors->pages()->NextPage() : vendors->pages()->PrevPage();
        return;
    }
    if (action == "vendor") {
        auto* vendors = Screen<ProfileBrimtokensCardListView>();
        // `Shown` is false for null, so `content()` is not reached without a list. Tiles under
        // hidden content are refused even though the list object is active.
        const bool listed = Shown(vendors) && vendors->content()->activeSelf();
        // The two branches combine into a temporary vector, which the reference keeps alive to the
        // end of the block. The click below thus works on a copy, whatever it does to the list's
        // own items.
        const auto& tiles = vendors ? vendors->currentActiveItems() : std::vector<engine::Ref<BrimtokensCardView>>{};
        // The range is checked before the index is used: with four tiles, 1 to 4 pick indexes 0 to
        // 3. An empty slot is refused too.
        if (!listed || number < 1 || number > static_cast<int>(tiles.size()) || !tiles[number - 1]) {
            return host.Print("rewards: no vendor " + std::to_string(number) + " on the page shown");
        }
        tiles[number - 1]->Button->InvokeClick();
        return;
    }
    if (action == "card") {
        auto* view = Screen<BrimtokensRedeemCardView>();
        // Numbers count visible cards, not slots: if the first and third slots are shown, card 2
        // is the third slot.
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
