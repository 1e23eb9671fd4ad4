/*
 * Keeps one pending callback for the prompt: opening stores it, accepting moves it out and calls
 * it, and closing drops it. The orientation test in Update goes through the same accept path as
 * the button, so whichever comes first uses up the action.
 */
#include "ui/navigation/OvloAskWindow.h"

#include "engine/input/Input.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

void OvloAskWindow::Awake() {
    _modalView = GetComponent<ModalView>();
    if (_modalView) _modalView->SetFadeParams(FadeCanvasParams{0.3f, 0.2f, 1.0f});
    if (!_bottomPanelTransform) return;
    engine::Ref<OvloAskWindow> self(this);
    _bottomPanel = BottomPanel::CloseRow(_bottomPanelTransform.get(), [self] {
        if (self) self->Close();
    });
}

void OvloAskWindow::Open(std::function<void()> onAccept) {
    onOKAction = std::move(onAccept);
    // Must come before ShowModal: on the first opening this activation is what runs Awake, which
    // fetches _modalView.
    gameObject()->SetActive(true);
    if (_modalView) _modalView->ShowModal();
}

void OvloAskWindow::OnClickOk() {
    // Taken out first: the action runs once even if it reopens the prompt.
    std::function<void()> action = std::move(onOKAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onOKAction = nullptr;
    if (action) action();
    if (_modalView) _modalView->CloseModal();
}

void OvloAskWindow::Close() {
    if (_modalView) _modalView->CloseModal();
    onOKAction = nullptr;
}

void OvloAskWindow::Update() {
    const engine::DeviceOrientation orientation = engine::Input::deviceOrientation();
    if (orientation == engine::DeviceOrientation::Portrait ||
        orientation == engine::DeviceOrientation::PortraitUpsideDown) {
        OnClickOk();
    }
}

}  // namespace corvalin
