// Shows a modal window and dims the windows behind it: ShowModal activates the view holder and dims
// every disabler with the modal's fade parameters; CloseModal brings them back, deactivates the
// holder and runs the kept after-close callback. The callback stays kept, so it runs again at the
// next close unless a later ShowModal replaces it. Scene component, main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "ui/widgets/CanvasGroupDisabler.h"
#include "ui/widgets/FadeCanvasParams.h"

namespace corvalin {

class ModalView : public engine::Component {
public:
    ModalView() = default;
    ModalView(engine::GameObject* viewHolder, std::vector<engine::Ref<CanvasGroupDisabler>> disablers)
        : _viewHolder(viewHolder), _disablers(std::move(disablers)) {}
    ModalView(const ModalView& other) = default;

    void ShowModal() { ShowModal(nullptr); }
    void ShowModal(std::function<void()> afterCloseCallback);
    void CloseModal();
    // Applies from the next show or close.
    void SetFadeParams(const FadeCanvasParams& params) { _fadeCanvasParams = params; }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_viewHolder);
        map.RemapAll(_disablers);
    }

private:
    engine::Ref<engine::GameObject> _viewHolder;
    std::vector<engine::Ref<CanvasGroupDisabler>> _disablers;
    std::function<void()> _afterCloseCallback;
    FadeCanvasParams _fadeCanvasParams;
};

}  // namespace corvalin
