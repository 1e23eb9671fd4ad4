// The rewards programme on the host. It prints "coins: N" each time the balance of the account
// logged in changes (from its first profile on: the start-up claim of the welcome offer, a
// redeem), and what the rewards screens show as they change: "rewards block: N coins, earning
// on|off", "rewards cards: VENDOR: CURRENCY AMOUNT for COINS coins | ...; MINIMUM" (the page
// shown; an out-of-reach denomination is marked "(too dear)"), "rewards form: LABEL [ADDRESS]".
//
// The script command "rewards" stands in for the profile window's rewards tab, which the profile
// window does not show yet: "rewards open" shows the rewards block and the tab, "rewards close"
// hides them, "rewards card N" clicks the N-th denomination of the page shown, "rewards send" the
// e-mail form's send button, "rewards switch" the block's earn switch. Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallRewardsDemo(DesktopHost& host);
// `action` is open, close, card, send or switch; `number` the card's place (from 1).
void RunRewardsCommand(DesktopHost& host, const std::string& action, int number);

}  // namespace corvalin::host
