// The page indicator under a paged list: a row of dots, two arrow buttons and a page-changed event
// that drives the list's page loading. The dot and the page are separate: with more pages than dots
// the dot shows a position within the row, not the page number. The owner of the list wires the
// arrows' clicks (to NextPage and PrevPage); the indicator only shows or hides them.
//
// The page is kept across disable and enable; the dot goes back to the first on every enable. A
// change of TotalPages refreshes the arrows at once and the dots in the next frame. Scene component,
// main thread only.
#pragma once

#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentEvent.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

// Listeners take the new page index.
using PageChangedEvent = engine::ui::PersistentEvent<int>;

class VRPages : public engine::Component {
public:
    struct SceneValues {
        std::vector<engine::ui::Image*> dotImages;
        engine::Color inactiveColor = engine::Color::gray();
        engine::Color activeColor = engine::Color::white();
        VRButton* leftButton = nullptr;
        VRButton* rightButton = nullptr;
    };

    VRPages() = default;
    explicit VRPages(const SceneValues& values);
    VRPages(const VRPages& other) = default;

    // The smaller of the number of dot images and TotalPages.
    int DotCount() const;
    int TotalPages() const { return _totalPages; }
    void SetTotalPages(int totalPages);
    int ActiveDotId() const { return _activeDotId; }
    // A different dot is stored and the dots redrawn.
    void SetActiveDotId(int dot);
    int ActivePageId() const { return _activePageId; }
    // A different page is stored and the page event raised.
    void SetActivePageId(int page);

    void NextPage();
    void PrevPage();
    // Back to the first page and dot with exactly one page event; the arrows are left as they are.
    void ToBeginning();
    // Page and dot 0, with no event and no redraw.
    void ResetPageAndDotSilently();
    // Raises OnPageChanged with the page clamped to 0 .. TotalPages - 1 (lower bound first, so with
    // no pages at all it raises -1).
    void UpdateActivePage();
    // Shows the first DotCount dots, the active one in the active colour, and hides the others.
    void UpdateActiveDot();
    // Left arrow shown exactly when a page lies before, right arrow exactly when one lies after.
    void CheckArrows();

    PageChangedEvent OnPageChanged;

    void Awake() override { _prevTotalPages = _totalPages; }
    void OnEnable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<engine::Ref<engine::ui::Image>> _dotImages;
    engine::Color _inactiveColor = engine::Color::gray();
    engine::Color _activeColor = engine::Color::white();
    engine::Ref<VRButton> _leftButton;
    engine::Ref<VRButton> _rightButton;
    int _activeDotId = 0;
    int _activePageId = 0;
    int _totalPages = 1;
    int _prevTotalPages = 1;
};

}  // namespace corvalin
