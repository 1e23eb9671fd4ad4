// The profile window on the host. It prints what the window shows as it changes: "profile header:
// NAME, CONNECTIONS", "profile tabs: Reactions, Bookmarks, ..." (the tab buttons shown), "profile
// panel: Circles" (the panel on the command stack), "profile follow: Follow|Unfollow|none" (the
// follow button shown), the circles grid ("profile circles page P/N: NAME, ...") and the friends'
// feed ("profile feed page P/N: CREATOR: STATUS [REACTION] [go-to], ...", then "profile feed go-to:
// CREATOR, ..." whenever the rows with a go-to button change, as an article's address arrives), or
// the text either list shows instead.
//
// The script command "profile" clicks in the window: "profile tab N" the N-th tab button (1 to 5,
// reactions to rewards), "profile follow" the follow or unfollow button shown, "profile circle N"
// the N-th user of the circles grid, "profile logout" the logout button. Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallProfileDemo(DesktopHost& host);
// `action` is tab, follow, circle or logout; `number` the tab's or user's place (from 1).
void RunProfileCommand(DesktopHost& host, const std::string& action, int number);

}  // namespace corvalin::host
