// The rewards programme on the host. It prints "coins: N" each time the balance of the account
// logged in changes (from its first profile on: the start-up claim of the welcome offer, a
// redeem), and what the rewards screens show as they change: "rewards block: N coins, earning
// on|off", "rewards offers (page P of N): TITLE (REWARD) | ...", "rewards vendors (page P of N):
// TITLE | ..." (or the list's error text), "rewards cards: VENDOR: CURRENCY AMOUNT for COINS coins |
// ...; MINIMUM" (the page shown; an out-of-reach denomination is marked "(too dear)"), "rewards
// form: LABEL [ADDRESS]".
//
// The script command "rewards" stands in for the profile window's rewards tab, which the profile
// window does not show yet: "rewards open" shows the rewards block and the tab, "rewards close"
// hides them, "rewards next" / "rewards prev" turn the vendor list's pages, "rewards vendor N"
// clicks the N-th vendor tile of the page shown, "rewards card N" the N-th denomination, "rewards
// email ADDRESS" enters the address into the e-mail form (standing in for the text input panel),
// "rewards send" clicks the form's send button, "rewards switch" the block's earn switch. Main
// thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallRewardsDemo(DesktopHost& host);
// `action` is open, close, next, prev, vendor, card, email, send or switch; `number` the vendor's or
// card's place (from 1); `address` the e-mail address for email.
void RunRewardsCommand(DesktopHost& host, const std::string& action, int number, const std::string& address);

}  // namespace corvalin::host
