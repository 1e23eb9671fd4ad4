#include "ui/widgets/ModalBackPanel.h"

#include "engine/kernel/GameObject.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"

namespace corvalin {

void ModalBackPanel::Awake() {
    if (!_bottomPanelTransform) return;
    engine::Ref<ModalView> modal(GetComponent<ModalView>());
    _bottomPanel = std::make_unique<BottomPanel>(
        _bottomPanelTransform.get(),
        BottomPanel::Infos{std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Back,
                                                                    [modal] {
                                                                        if (modal) modal->CloseModal();
                                                                    })},
        false);
    _bottomPanel->CreateButtons();
}

}  // namespace corvalin
