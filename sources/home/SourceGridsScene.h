// Scene builders of the online sources' grid windows under the window root: the YouTube, Vimeo and
// Youku video grids and the YouTube and Youku playlist grids, one object per navigator window,
// each inactive, carrying its source's request component and bridge (in that order) before the
// window itself. Under each window: the tiles (a grid of VideoElementButton copies, 3 x 3 for the
// video grids, 4 x 4 for the playlist grids, faded by their canvas group), the page dots under them,
// an inactive tile template, the loading text, the grid's error display, the headers with the title
// (and, on the video grids, the keyword label and the search button up to the right), the bottom
// row's anchor and the video tutorial.
//
// Places are in the window's own space; the window stands 7 units beyond the window root (10 from
// the viewer at the root's default distance of 3), facing the viewer, so a tile at (x, y) is at
// "look atan(x / 10) atan(y / 10)". The video grids' tiles lie at x -1.3, 0, 1.3 and y 0.9, 0,
// -0.9 (the third at "look 7.4 5.1"); the playlist grids' at x -1.95, -0.65, 0.65, 1.95 and y
// 1.35, 0.45, -0.45, -1.35 (the first at "look -11 7.7"); a row that is not full is centred (two
// tiles in a row at x -0.65 and 0.65). Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "sources/youku/YoukuAppKind.h"
#include "sources/youtube/YoutubeAppKind.h"

namespace corvalin {

class VimeoApiBridge;
class VimeoAppPanel;
class YoukuApiBridge;
class YoukuAppPanel;
class YoukuAppPlaylistsPanel;
class YoutubeAPIBridge;
class YoutubeAppPanel;
class YoutubeAppPlaylistsPanel;

// How far beyond the window root the grid windows stand.
inline constexpr float SOURCE_GRID_DISTANCE = 7.0f;
// Paths under each grid window.
inline constexpr const char* SOURCE_GRID_TILES = "Tiles";
inline constexpr const char* SOURCE_GRID_LOADING = "LoadingText";
inline constexpr const char* SOURCE_GRID_SEARCH = "SearchButton";

// One window `name` under `windowRoot`. Without a bridge the window's object gets its own (and the
// source's request component); a given bridge (on another object) is used instead, the request
// component still added.
YoutubeAppPanel* BuildYoutubeAppPanel(engine::Transform* windowRoot, const char* name, YoutubeAppKind kind,
                                      YoutubeAPIBridge* bridge = nullptr);
YoutubeAppPlaylistsPanel* BuildYoutubeAppPlaylistsPanel(engine::Transform* windowRoot, const char* name,
                                                        YoutubeAppKind kind, YoutubeAPIBridge* bridge = nullptr);
VimeoAppPanel* BuildVimeoAppPanel(engine::Transform* windowRoot, const char* name, VimeoApiBridge* bridge = nullptr);
YoukuAppPanel* BuildYoukuAppPanel(engine::Transform* windowRoot, const char* name, YoukuAppKind kind,
                                  YoukuApiBridge* bridge = nullptr);
YoukuAppPlaylistsPanel* BuildYoukuAppPlaylistsPanel(engine::Transform* windowRoot, const char* name, YoukuAppKind kind,
                                                    YoukuApiBridge* bridge = nullptr);

// Adds the thirteen windows under `windowRoot`, in the navigator's order.
void BuildSourceGridWindows(engine::Transform* windowRoot);

}  // namespace corvalin
