// The desktop host's view of the comments along an online video. While the player's comments strip
// is shown it prints each change of what it shows, e.g. "comments 00:20: alice 'what a view' wow, 3
// minutes ago", "comments 00:10: no comments" or "comments: loading", and of its markers along the
// timeline ("comments markers: A_i": the active one, one without comments, one with). The comments
// window prints each page it shows ("comments page 1/3: alice 'what a view', ..."), the compose
// window "comments compose open" / "comments compose closed". Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallCommentsDemo(DesktopHost& host);
// The script's "comments" commands on the open player: "strip" (the panel's comments switch), "open"
// and "add" (the strip's two buttons), "next" and "prev" (the comments window's pages).
void RunCommentsCommand(DesktopHost& host, const std::string& action);

}  // namespace corvalin::host
