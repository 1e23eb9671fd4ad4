// Pages a fixed set of prepared scene objects itself, a fixed number per page, with its own arrows
// (wired to PreviousPage and NextPage when it is first created). It keeps the very list it is given,
// shared with the caller, not a copy; Clear empties that list. The page is kept until SetElements or
// Clear. Both arrows are needed whenever it refreshes them: a missing one throws
// engine::NullReferenceException. Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class VRListPage : public engine::Component {
public:
    using Elements = std::vector<engine::Ref<engine::GameObject>>;

    VRListPage() = default;
    // `content` (may be null) is the parent under which the paged objects are placed.
    VRListPage(VRButton* leftButton, VRButton* rightButton, engine::Transform* content = nullptr)
        : _leftButton(leftButton), _rightButton(rightButton), _content(content) {}
    VRListPage(const VRListPage& other) = default;

    engine::Transform* Content() const { return _content.get(); }
    // 1 for an empty list, else the element count over the page size, rounded up.
    int maxPages() const;
    int currentPage() const { return _currentPage; }

    // Keeps `elements` (a page size of 0 means all on one page) and goes to page 0. With a content
    // parent, moves every element not under it there and shows page 0; then refreshes the arrows.
    void SetElements(std::shared_ptr<Elements> elements, int perPage);
    void NextPage();
    void PreviousPage();
    // Shows the elements of the current page, hides the others, refreshes the arrows.
    void UpdatePage();
    // Page 0 and an emptied list; the objects and the arrows are left as they are.
    void Clear();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowPageElements();
    void CheckArrows();

    engine::Ref<VRButton> _leftButton;
    engine::Ref<VRButton> _rightButton;
    engine::Ref<engine::Transform> _content;
    int _perPage = 8;
    int _currentPage = 0;
    std::shared_ptr<Elements> _elements = std::make_shared<Elements>();
};

}  // namespace corvalin
