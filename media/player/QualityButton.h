// One entry of the quality window: the label of a stream's quality and the overlay that marks the
// stream being played. A click plays its stream through the session (again, if it is the current
// one). Scene component, main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "media/player/IVideoPlayerSession.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class QualityButton : public VRButton {
public:
    QualityButton() = default;
    QualityButton(engine::ui::Text* label, engine::GameObject* overlay) : _label(label), _overlay(overlay) {}
    QualityButton(const QualityButton& other) : VRButton(other), _label(other._label), _overlay(other._overlay) {}

    // `index` must be below the session's stream count. Replaces the button's run-time listeners.
    void Init(std::size_t index, std::shared_ptr<IVideoPlayerSession> session);
    using VRButton::Init;

    engine::ui::Text* label() const { return _label.get(); }
    engine::GameObject* overlay() const { return _overlay.get(); }

    void RemapReferences(const engine::CloneMap& map) override {
        VRButton::RemapReferences(map);
        map.Remap(_label);
        map.Remap(_overlay);
    }

private:
    engine::Ref<engine::ui::Text> _label;
    engine::Ref<engine::GameObject> _overlay;
};

}  // namespace corvalin
