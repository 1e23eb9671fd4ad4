/*
 * Builds the row only when an anchor is set; its click action tests the modal reference when
 * clicked.
 */
#include "ui/widgets/ModalBackPanel.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

void ModalBackPanel::Awake() {
    if (!_bottomPanelTransform) return;
    engine::Ref<ModalView> modal(GetComponent<ModalView>());
    _bottomPanel = BottomPanel::CloseRow(_bottomPanelTransform.get(), [modal] {
        if (modal) modal->CloseModal();
    });
}

}  // namespace corvalin
