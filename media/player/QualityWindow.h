// The player's modal window listing the streams of the current video: the scene's quality buttons
// offer the first streams of the session (the smallest, as the list is sorted), one each; spare
// buttons are hidden. Choosing one switches to its stream, keeping position and volume, and closes
// the window. The bottom row holds only the row's own Back (the navigator's Back, which closes the
// player window's modals first). Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "media/player/IVideoPlayerSession.h"
#include "media/player/QualityButton.h"
#include "ui/navigation/IModalViewWindow.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/ModalView.h"

namespace corvalin {

class QualityWindow : public InjectedBehaviour, public IModalViewWindow {
public:
    QualityWindow() = default;
    QualityWindow(engine::GameObject* content, std::vector<QualityButton*> buttons, engine::Transform* bottomRowTransform);
    QualityWindow(const QualityWindow& other)
        : InjectedBehaviour(other),
          _content(other._content),
          _buttons(other._buttons),
          _bottomRowTransform(other._bottomRowTransform) {}

    void Open(std::shared_ptr<IVideoPlayerSession> session);
    void Close() override;
    engine::GameObject* SceneObject() override { return gameObject(); }

    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::GameObject> _content;
    std::vector<engine::Ref<QualityButton>> _buttons;
    engine::Ref<engine::Transform> _bottomRowTransform;
    engine::Ref<ModalView> _modalView;
    std::unique_ptr<BottomPanel> _bottomPanel;
};

}  // namespace corvalin
