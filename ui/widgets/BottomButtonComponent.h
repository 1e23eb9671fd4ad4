// One button of a bottom panel: a copy of the bottom-button template bound to a description, whose
// asset it draws (picture and caption) and whose action a click runs. The description may redraw,
// show or hide it through its events. Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/BottomButton.h"
#include "ui/widgets/IBottomButtonInfo.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class BottomButtonComponent : public VRButton {
public:
    BottomButtonComponent() = default;
    BottomButtonComponent(engine::ui::Image* image, engine::ui::Text* text) : _image(image), _text(text) {}
    // A copy (made by a panel from the template) is bound to no description.
    BottomButtonComponent(const BottomButtonComponent& other)
        : VRButton(other), _image(other._image), _text(other._text) {}

    // Binds the button to `info`: draws its asset, follows its events, makes a click run its action
    // (read at click time, replacing every listener, the scene's and those of the template it was
    // copied from included), then tells it OnFinishInit.
    void Init(std::shared_ptr<IBottomButtonInfo> info);
    // Shows `bottomButton`'s normal picture and caption.
    void UpdateBottomButton(std::shared_ptr<BottomButton> bottomButton);
    // Activates or deactivates the button's object.
    void Show(bool state);

    const std::shared_ptr<IBottomButtonInfo>& info() const { return _info; }
    const std::shared_ptr<BottomButton>& shownButton() const { return _bottomButton; }

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_image);
        map.Remap(_text);
    }

protected:
    void InteractiveItem_OnOver() override;
    void InteractiveItem_OnOut() override;

private:
    void Unsubscribe();

    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _text;
    std::shared_ptr<IBottomButtonInfo> _info;
    std::shared_ptr<BottomButton> _bottomButton;  // the asset shown now
    engine::EventToken _changesToken{};
    engine::EventToken _showToken{};
};

}  // namespace corvalin
