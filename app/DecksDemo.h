// The desktop host's view of the screens after a video and of the decks. The recommendations
// window prints "recommendations for "TITLE"" when it opens, each page of tiles it shows
// ("recommendations page 1/4: Zolt video 1, ...") and each page of comments ("recommendations
// comments page 1/2:" with one "  comment NAME: MESSAGE" line per row). The decks panel prints
// each card as it fills ("deck card: My mix: 17 NEW"), the deck window the page it turns to ("deck
// window page 1/3: Lisbon, Kyoto, ..."). Main thread only.
//
// "decks" opens the home window with its decks panel shown, "decks hide" hides the panel, "decks
// open N" presses card N's open button (from 1, in deck order), "decks next" / "decks prev" swipe
// the deck window, "decks card N" presses the play-or-open button of card N (from 1) on the
// window's current page. "recommendations replay" presses the replay picture and "recommendations
// tile N" tile N (from 1).
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallDecksDemo(DesktopHost& host);
void RunDecksCommand(DesktopHost& host, const std::string& arguments);
void RunRecommendationsCommand(DesktopHost& host, const std::string& arguments);

}  // namespace corvalin::host
