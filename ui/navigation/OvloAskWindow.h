// The home window's prompt offering to open the companion app. Open keeps the acceptance action and
// shows the modal (whose holder is this object); OK (the scene's button) or holding the phone upright
// (portrait or portrait upside down, tested each frame while open) runs the action once and closes;
// Close and the prompt's own Back button close without running it. Scene component, main thread only.
#pragma once

#include <functional>
#include <memory>

#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "ui/navigation/IModalViewWindow.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/ModalView.h"

namespace corvalin {

class OvloAskWindow : public InjectedBehaviour, public IModalViewWindow {
public:
    OvloAskWindow() = default;
    // The anchor of the prompt's bottom panel (null: no panel).
    explicit OvloAskWindow(engine::Transform* bottomPanelTransform) : _bottomPanelTransform(bottomPanelTransform) {}
    OvloAskWindow(const OvloAskWindow& other) : InjectedBehaviour(other), _bottomPanelTransform(other._bottomPanelTransform) {}

    // A second Open replaces the action and shows the modal again.
    void Open(std::function<void()> onAccept);
    void OnClickOk();
    void Close() override;
    engine::GameObject* SceneObject() override { return gameObject(); }

    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_bottomPanelTransform); }

private:
    engine::Ref<ModalView> _modalView;
    std::function<void()> onOKAction;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    std::unique_ptr<BottomPanel> _bottomPanel;
};

}  // namespace corvalin
