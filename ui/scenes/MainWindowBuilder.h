// Scene builder of the home window, object MAIN_WINDOW under the window root: its content (the tab
// buttons, the search button, the reaction filter row, the launcher, catalogue and feed grids, and
// the bottom row's anchor) and its three modal children, each inactive until shown:
// the settings view (the settings panel, the skybox picker and a Back row of its own, since Back
// does not close it), the tutorial (dwell-click and controller pages, Next and Close) and the
// companion-app prompt (OK and its own Back row). Each modal dims the content while it is open.
// The profile button opens the profile window through the navigator in the container.
//
// Places are in the window's own space; with the window root at the default viewing distance of 3
// they stand where the comments say (in the viewer's space, gaze angles as yaw and pitch). Every
// piece the viewer gazes at stands beyond the reticle, where the gaze ray starts (8 units out).
// Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "engine/math/Vector3.h"
#include "ui/navigation/MainWindow.h"

namespace corvalin {
class ServerApiBridge;
}

namespace corvalin {

inline constexpr const char* MAIN_WINDOW = "MainWindow";
// Paths under the home window.
inline constexpr const char* MAIN_WINDOW_CONTENT = "Content";
inline constexpr const char* MAIN_WINDOW_TABS = "Content/Tabs";
inline constexpr const char* MAIN_WINDOW_SEARCH = "Content/SearchButton";
inline constexpr const char* MAIN_WINDOW_REACTION_FILTER = "Content/ReactionFilter";
inline constexpr const char* SETTINGS_VIEW = "SettingsView";
inline constexpr const char* MAIN_TUTORIAL = "MainTutorialView";
inline constexpr const char* OVLO_ASK_WINDOW = "OvloAskWindow";

// The home window's bottom row: 8 units ahead and 2 below the eyes; Profile, in the middle, is at
// "look 0 -14", Settings and Tutorial at "look -11.3 -13.8" and "look 11.3 -13.8".
inline const engine::Vector3 MAIN_BOTTOM_ROW_POSITION(0, -2, 5);
// The settings panel: 10 units ahead and 5 above the eyes at twice its built size; its brightness
// bar runs from x -2 (value -1) to x 2 (value 1) at that height.
inline const engine::Vector3 SETTINGS_PANEL_POSITION(0, 5, 7);
inline constexpr float SETTINGS_PANEL_SCALE = 2.0f;
// The skybox picker: 10 units away at eye height, 45 degrees to the left, facing the viewer, at
// twice its built size ("look -53 0", "look -45 0" and "look -37 0" rest on its tiles, "look
// -32.6 -6.7" on the dots' next-page arrow).
inline constexpr float SKYBOX_PICKER_YAW = -45.0f;
inline constexpr float SKYBOX_PICKER_DISTANCE = 10.0f;
inline constexpr float SKYBOX_PICKER_SCALE = 2.0f;
// The settings view's Back: 10 units ahead and 2.2 above the eyes ("look 0 12.4").
inline const engine::Vector3 SETTINGS_BACK_ROW_POSITION(0, 2.2f, 7);
// The tutorial: its pages 10 units ahead at eye height; Next at "look 6.8 -8.5", Close at
// "look -6.8 -8.5".
inline const engine::Vector3 TUTORIAL_POSITION(0, 0, 7);
// The prompt: 10 units ahead and 1 above the eyes; OK at "look 0 2.3", its Back at "look 0 -3.4".
inline const engine::Vector3 OVLO_ASK_POSITION(0, 1, 7);

// The home grids, each 11 units from the viewer facing it (beyond the modals, which stand 10 away),
// none straight ahead, where the gaze rests while the app starts: the catalogue 30 degrees to the
// left (its centre 0.2 above the eyes, its middle tile at "look -30 1", its reaction row 2.3 above
// the eyes), the launcher 75 degrees to the left (its next-page arrow at "look -67.5 -9") and the
// friends' feed 75 degrees to the right.
inline constexpr float HOME_GRID_DISTANCE = 11.0f;
inline constexpr float HOME_CATALOGUE_YAW = -30.0f;
inline constexpr float HOME_CATALOGUE_HEIGHT = 0.2f;
inline constexpr float HOME_REACTION_ROW_HEIGHT = 2.3f;
inline constexpr float HOME_LAUNCHER_YAW = -75.0f;
inline constexpr float HOME_FEED_YAW = 75.0f;

// Makes MAIN_WINDOW (inactive) under `windowRoot` and returns its component; the catalogue's
// keyword search goes to the bridge of its source (none: a keyword search fails).
MainWindow* BuildMainWindow(engine::Transform* windowRoot, ServerApiBridge* youtubeBridge = nullptr,
                            ServerApiBridge* youkuBridge = nullptr);

}  // namespace corvalin
