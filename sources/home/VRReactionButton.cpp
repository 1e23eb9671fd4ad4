/*
 * Flips the toggle's look on a click, passes the new state on to the panel and then runs the base
 * button's click handling.
 */
#include "sources/home/VRReactionButton.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "sources/home/ZoltPanel2.h"

namespace corvalin {

void VRReactionButton::RemapReferences(const engine::CloneMap& map) {
    VRButton::RemapReferences(map);
    map.Remap(_zoltPanel);
    map.Remap(Active);
    map.Remap(InActive);
}

void VRReactionButton::OnClick() {
    std::string name = gameObject()->name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "trending") {
        if (Active) Active->SetActive(!Active->activeSelf());
        if (InActive) InActive->SetActive(!InActive->activeSelf());
        // Read after the flip, so the panel gets the new state: an Active object that was hidden
        // now gives true. Without an Active object the switch is set to false.
        if (_zoltPanel) _zoltPanel->SetTrending(Active && Active->activeSelf());
    } else if (InActive && InActive->activeSelf()) {
        InActive->SetActive(false);
        if (Active) Active->SetActive(true);
        if (_zoltPanel) _zoltPanel->AddReactionFlag(name);
    } else {
        if (InActive) InActive->SetActive(true);
        if (Active) Active->SetActive(false);
        if (_zoltPanel) _zoltPanel->RemoveReactionFlag(name);
    }
    VRButton::OnClick();
}

}  // namespace corvalin
