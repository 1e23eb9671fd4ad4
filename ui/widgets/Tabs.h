// A tab strip that shows one content object at a time. On its first enable it wires each tab's
// button to switch to that tab (every click listener of the button, the scene's too, replaced) and
// sizes the optional scrollbar to one step per tab; it selects no tab until the first switch, so the
// tabs look as the scene left them. Scene component, main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RectTransform.h"  // Scrollbar.h needs it complete
#include "engine/ui/Scrollbar.h"
#include "ui/widgets/TabInfo.h"

namespace corvalin {

class Tabs : public engine::Component {
public:
    Tabs() = default;
    Tabs(std::vector<TabInfo> tabs, engine::ui::Scrollbar* scrollbar = nullptr)
        : _tabInfoList(std::move(tabs)), _scrollbar(scrollbar) {}
    // A copy wires its own buttons on its first enable.
    Tabs(const Tabs& other)
        : engine::Component(other), _tabInfoList(other._tabInfoList), _scrollbar(other._scrollbar) {}

    // Makes tab `index` the active one: its image shown and its content active, every other tab's
    // image hidden and content inactive; the scrollbar moves to the tab's step. An index at or above
    // the tab count throws ArgumentOutOfRangeError("index") and changes nothing.
    virtual void SwitchActiveTab(std::size_t index);
    // Switches to tab 0.
    void Reset() { SwitchActiveTab(0); }

    const std::vector<TabInfo>& tabs() const { return _tabInfoList; }

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Init();

    std::vector<TabInfo> _tabInfoList;
    engine::Ref<engine::ui::Scrollbar> _scrollbar;
    bool _initialized = false;
    float _stepSize = 0;
};

}  // namespace corvalin
