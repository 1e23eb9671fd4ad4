// A modal view's own way out where Back does not close it (the home window's settings view): a
// bottom row under the anchor with one Back button that closes the ModalView on this object. The
// row is built when the object is first activated, so the bottom-button assets and the navigator
// come from the container then. Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/ModalView.h"

namespace corvalin {

class ModalBackPanel : public engine::Component {
public:
    ModalBackPanel() = default;
    explicit ModalBackPanel(engine::Transform* bottomPanelTransform) : _bottomPanelTransform(bottomPanelTransform) {}
    ModalBackPanel(const ModalBackPanel& other) : engine::Component(other), _bottomPanelTransform(other._bottomPanelTransform) {}

    // Null before the first activation.
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_bottomPanelTransform); }

private:
    engine::Ref<engine::Transform> _bottomPanelTransform;
    std::unique_ptr<BottomPanel> _bottomPanel;
};

}  // namespace corvalin
