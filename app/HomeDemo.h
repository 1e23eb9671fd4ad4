// The desktop host's home grids (ui/scenes/MainWindowBuilder.h gives their gaze angles). Each page
// a grid shows is printed as a user sees it: "launcher page 1/2: Youtube 360 Videos, ...",
// "catalogue page 1/1: Zolt video 1 (01:01), ..." (the duration as the tile shows it, or none),
// "feed page 1/1: Friends' pick 1, ..."; a failed page prints the grid's error text. A keyword
// search prints the typed keyword ("catalogue keyword: \"alps\"") and then its pages with the
// result count ("catalogue keyword \"alps\": 12 videos, page 1/2: ..."); cleared, "catalogue
// keyword cleared". Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallHomeDemo(DesktopHost& host);

}  // namespace corvalin::host
