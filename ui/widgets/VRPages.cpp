/*
 * Moves a page index and a dot index side by side, each with its own limit. Page changes go out as
 * an event from UpdateActivePage, dot changes as a recolouring in UpdateActiveDot, and the arrows
 * are worked out separately in CheckArrows. SetActivePageId and ToBeginning leave the arrows
 * alone, so a caller that needs them refreshed calls CheckArrows as well.
 */
#include "ui/widgets/VRPages.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"

namespace corvalin {

VRPages::VRPages(const SceneValues& values)
    : _inactiveColor(values.inactiveColor),
      _activeColor(values.activeColor),
      _leftButton(values.leftButton),
      _rightButton(values.rightButton) {
    for (engine::ui::Image* dot : values.dotImages) _dotImages.emplace_back(dot);
}

int VRPages::DotCount() const { return std::min(static_cast<int>(_dotImages.size()), _totalPages); }

// The dots wait for Update, so several changes within a frame cost one redraw.
void VRPages::SetTotalPages(int totalPages) {
    _totalPages = totalPages;
    CheckArrows();
}

void VRPages::SetActiveDotId(int dot) {
    if (dot == _activeDotId) return;
    _activeDotId = dot;
    UpdateActiveDot();
}

void VRPages::SetActivePageId(int page) {
    if (page == _activePageId) return;
    _activePageId = page;
    UpdateActivePage();
}

void VRPages::UpdateActivePage() {
    // Only the raised value is clamped: with 3 pages, a stored page 5 raises 2 and ActivePageId
    // stays 5.
    int page = _activePageId;
    if (page < 0) {
        page = 0;
    } else if (page > _totalPages - 1) {
        page = _totalPages - 1;
    }
    OnPageChanged.Invoke(page);
}

void VRPages::UpdateActiveDot() {
    if (_dotImages.empty()) return;
    const int dotImages = static_cast<int>(_dotImages.size());
    const int active = std::clamp(_activeDotId, 0, dotImages);
    const int shown = DotCount();
    for (int i = 0; i < dotImages; ++i) {
        engine::ui::Image* dot = _dotImages[static_cast<std::size_t>(i)].get();
        if (!dot) continue;
        if (i < shown) {
            if (!dot->gameObject()->activeSelf()) dot->gameObject()->SetActive(true);
            dot->SetColor(i == active ? _activeColor : _inactiveColor);
        } else {
            dot->gameObject()->SetActive(false);
        }
    }
}

void VRPages::CheckArrows() {
    if (_leftButton) _leftButton->gameObject()->SetActive(_activePageId > 0);
    if (_rightButton) _rightButton->gameObject()->SetActive(_activePageId < _totalPages - 1);
}

// With 3 dots and 5 pages, four calls from the start take the page to 4 while the dot stops at 2.
void VRPages::NextPage() {
    if (_activeDotId < DotCount() - 1) {
        ++_activeDotId;
        UpdateActiveDot();
    }
    if (_activePageId < _totalPages - 1) {
        ++_activePageId;
        UpdateActivePage();
    }
    CheckArrows();
}

void VRPages::PrevPage() {
    if (_activeDotId > 0) {
        --_activeDotId;
        UpdateActiveDot();
    }
    if (_activePageId > 0) {
        --_activePageId;
        UpdateActivePage();
    }
    CheckArrows();
}

void VRPages::ToBeginning() {
    // Tested before the reset below; afterwards the page would be 0 in either case and a move from
    // another page would raise the event twice.
    if (_activePageId == 0) OnPageChanged.Invoke(0);
    if (_activeDotId != 0) {
        _activeDotId = 0;
        UpdateActiveDot();
    }
    if (_activePageId != 0) {
        _activePageId = 0;
        UpdateActivePage();
    }
}

void VRPages::ResetPageAndDotSilently() {
    _activeDotId = 0;
    _activePageId = 0;
}

// Raises the page event on every enable, even when the page has not changed, so listeners receive
// the kept page again.
void VRPages::OnEnable() {
    _activeDotId = 0;
    UpdateActiveDot();
    UpdateActivePage();
    CheckArrows();
}

void VRPages::Update() {
    if (_totalPages == _prevTotalPages) return;
    _prevTotalPages = _totalPages;
    UpdateActiveDot();
}

void VRPages::RemapReferences(const engine::CloneMap& map) {
    map.RemapAll(_dotImages);
    map.Remap(_leftButton);
    map.Remap(_rightButton);
}

}  // namespace corvalin
