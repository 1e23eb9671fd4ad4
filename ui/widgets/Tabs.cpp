/*
 * Wiring happens once, and each click then leads to SwitchActiveTab, which sets every tab's image
 * and content from the chosen index. The step size computed while wiring places the scrollbar.
 */
#include "ui/widgets/Tabs.h"

#include "core/util/ArgumentOutOfRangeError.h"

namespace corvalin {

void Tabs::OnEnable() {
    // Later enables skip the wiring, so listeners added to the buttons since then survive.
    if (!_initialized) Init();
}

void Tabs::Init() {
    const std::size_t count = _tabInfoList.size();
    if (_scrollbar) _scrollbar->SetNumberOfSteps(static_cast<int>(count));
    // Five tabs give 0.25, which puts tab 3 at 0.75 and the last at 1. Fewer than two tabs give 0,
    // avoiding a division by zero.
    _stepSize = count >= 2 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        VRButton* button = _tabInfoList[i].TabButton.get();
        if (!button) continue;
        button->OnButtonClick.RemoveAllListenersAndPersistent();
        // Through the virtual slot, so a subclass's switch runs.
        button->OnButtonClick.AddListener([self = engine::Ref<Tabs>(this), i] {
            // The index is captured by value, so each button keeps its own tab number.
            if (self) self->SwitchActiveTab(i);
        });
    }
    _initialized = true;
}

void Tabs::SwitchActiveTab(std::size_t index) {
    if (index >= _tabInfoList.size()) throw ArgumentOutOfRangeError("index");
    if (_scrollbar) _scrollbar->SetValue(_stepSize * static_cast<float>(index));
    for (std::size_t i = 0; i < _tabInfoList.size(); ++i) {
        const TabInfo& tab = _tabInfoList[i];
        const bool selected = i == index;
        if (tab.ActivatedImage) tab.ActivatedImage->SetEnabled(selected);
        engine::GameObject* content = tab.ContentToControl.get();
        // Content already in the wanted state is left alone, so no needless activation call is
        // made.
        if (content && content->activeSelf() != selected) content->SetActive(selected);
    }
}

void Tabs::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_scrollbar);
    for (TabInfo& tab : _tabInfoList) {
        map.Remap(tab.TabButton);
        map.Remap(tab.ActivatedImage);
        map.Remap(tab.ContentToControl);
    }
}

}  // namespace corvalin
