/*
 * Shows one slice of the element list by switching the objects' active flags. _currentPage and
 * _perPage determine the slice, and the arrows' visibility follows from the same numbers through
 * maxPages. An arrow click moves the page by one and ends in UpdatePage, while SetElements starts
 * again at page 0.
 */
#include "ui/widgets/VRListPage.h"

#include "engine/kernel/Exceptions.h"

namespace corvalin {

int VRListPage::maxPages() const {
    const int count = static_cast<int>(_elements->size());
    if (count == 0 || _perPage <= 0) return 1;
    // Integer division rounded up: 17 elements at 8 a page give (17 + 7) / 8 = 3.
    return (count + _perPage - 1) / _perPage;
}

void VRListPage::Awake() {
    // The listeners hold a Ref and test it before the call, since a button may outlive this page.
    if (_leftButton) _leftButton->OnButtonClick.AddListener([self = engine::Ref<VRListPage>(this)] {
        if (self) self->PreviousPage();
    });
    if (_rightButton) _rightButton->OnButtonClick.AddListener([self = engine::Ref<VRListPage>(this)] {
        if (self) self->NextPage();
    });
}

void VRListPage::SetElements(std::shared_ptr<Elements> elements, int perPage) {
    _elements = elements ? std::move(elements) : std::make_shared<Elements>();
    // An empty list with perPage 0 leaves _perPage at 0, which maxPages catches before dividing.
    _perPage = perPage == 0 ? static_cast<int>(_elements->size()) : perPage;
    _currentPage = 0;
    if (engine::Transform* content = _content.get()) {
        for (const auto& element : *_elements) {
            if (element && element->transform()->parent() != content) element->transform()->SetParent(content);
        }
        ShowPageElements();
    }
    CheckArrows();
}

void VRListPage::NextPage() {
    if (_currentPage + 1 >= maxPages()) return;
    ++_currentPage;
    UpdatePage();
}

void VRListPage::PreviousPage() {
    if (_currentPage <= 0) return;
    --_currentPage;
    UpdatePage();
}

void VRListPage::UpdatePage() {
    ShowPageElements();
    CheckArrows();
}

void VRListPage::Clear() {
    _currentPage = 0;
    _elements->clear();
}

void VRListPage::ShowPageElements() {
    const int first = _perPage * _currentPage;
    const int end = _perPage * (_currentPage + 1);
    for (int i = 0; i < static_cast<int>(_elements->size()); ++i) {
        engine::GameObject* element = (*_elements)[static_cast<std::size_t>(i)].get();
        if (!element) continue;
        // Half-open range: at 8 a page, page 1 covers indexes 8 to 15. An empty Ref is skipped but
        // still takes up its index.
        const bool shown = first <= i && i < end;
        if (element->activeSelf() != shown) element->SetActive(shown);
    }
}

void VRListPage::CheckArrows() {
    if (!_leftButton || !_rightButton) throw engine::NullReferenceException("VRListPage needs both arrows");
    const int pages = maxPages();
    _leftButton->gameObject()->SetActive(_currentPage != 0 && pages != 1);
    _rightButton->gameObject()->SetActive(!(pages == _currentPage + 1 || pages == 1));
}

void VRListPage::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_leftButton);
    map.Remap(_rightButton);
    map.Remap(_content);
}

}  // namespace corvalin
