// Scene builders of the home window's grids: the launcher (AppMenu) with its 14 entries, the
// catalogue grid (ZoltPanel2) with its reaction row, search, keyword and source buttons, the
// friends' feed (FeedPanel2), and their tile templates. Each grid is a panel with a tile holder
// that a grid layout arranges (3 x 3, or 1 x 3 for the feed), a canvas group that fades the tiles,
// page dots under it and an inactive template; every tile has a box collider for the gaze. Places
// and sizes are in the parent's space. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "sources/home/AppMenu.h"
#include "sources/home/AppSetting.h"
#include "sources/home/FeedPanel2.h"
#include "sources/home/VRFeedElement.h"
#include "sources/home/VideoElementButton.h"
#include "sources/home/ZoltPanel2.h"

namespace corvalin {

inline constexpr const char* APP_MENU = "AppMenu";
inline constexpr const char* ZOLT_PANEL = "ZoltPanel";
inline constexpr const char* FEED_PANEL = "FeedPanel";
// Under each grid panel: the error display (its label "ErrorText"), shown while a page has failed.
inline constexpr const char* GRID_ERROR = "Error";
// Under the catalogue panel.
inline constexpr const char* ZOLT_LOADING_TEXT = "LoadingText";
inline constexpr const char* ZOLT_KEYWORD_HOLDER = "FilteredKeyword";
inline constexpr const char* ZOLT_YOUTUBE_BUTTON = "YoutubeSourceButton";
inline constexpr const char* ZOLT_YOUKU_BUTTON = "YoukuSourceButton";
inline constexpr const char* ZOLT_CLEAR_KEYWORD_BUTTON = "ClearKeywordButton";
// The reaction row's buttons, by object name (lower-cased, the filter each stands for).
inline const std::vector<const char*> REACTION_BUTTONS = {"Trending", "Love", "Lol", "Wow", "Cute",
                                                           "Scary", "Win", "Wtf", "Favorite"};

// Side lengths of the tiles in the parent's units.
inline constexpr float APP_TILE_SIZE = 0.9f;
inline constexpr float VIDEO_TILE_WIDTH = 1.2f;
inline constexpr float VIDEO_TILE_HEIGHT = 0.8f;

// A piece of a home scene: an object `name` with a rect transform of `size` at `localPosition`
// under `parent`; and the same carrying a label of that height (its font 0.8 of it) showing `text`.
engine::GameObject* HomeRect(const char* name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector3 localPosition = engine::Vector3::zero());
engine::ui::Text* HomeLabel(const char* name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector3 localPosition, const std::string& text = std::string());

// The launcher's entries in display order, with their title keys and icons (resources/launcher/).
std::vector<AppSetting> LauncherEntries();

AppButton* BuildAppButton(engine::Transform* parent, const char* name = "AppButton");
VideoElementButton* BuildVideoTile(engine::Transform* parent, const char* name = "VideoElementButton");
VRFeedElement* BuildFeedRow(engine::Transform* parent, const char* name = "VRFeedElement");

AppMenu* BuildAppMenu(engine::Transform* parent, std::vector<AppSetting> entries, const char* name = APP_MENU);
FeedPanel2* BuildFeedPanel(engine::Transform* parent, const char* name = FEED_PANEL);

// The catalogue grid and its controls. `values` brings what the panel does not own (the bridges,
// the window content hidden during a search, the reaction row's holder, the search buttons and
// label); the builder adds the tiles, fades, dots, loading text, keyword holder with its clear
// button, the source buttons (left of the tiles), and fills `reactionRow` (may be null) with the
// reaction buttons bound to the panel.
ZoltPanel2* BuildZoltPanel(engine::Transform* parent, ZoltPanel2::SceneValues values, engine::Transform* reactionRow,
                           const char* name = ZOLT_PANEL);

}  // namespace corvalin
