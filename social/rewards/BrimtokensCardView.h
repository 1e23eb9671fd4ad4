// One vendor tile of the rewards programme's vendor list: the vendor's icon, its title and the
// button that opens the vendor. The list's adapter fills and wires it. Scene component, main thread
// only.
#pragma once

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class BrimtokensCardView : public engine::Component {
public:
    BrimtokensCardView() = default;
    BrimtokensCardView(engine::ui::RawImage* image, engine::ui::Text* title, VRButton* button)
        : Image(image), Title(title), Button(button) {}
    BrimtokensCardView(const BrimtokensCardView& other)
        : engine::Component(other), Image(other.Image), Title(other.Title), Button(other.Button) {}

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(Image);
        map.Remap(Title);
        map.Remap(Button);
    }

    engine::Ref<engine::ui::RawImage> Image;
    engine::Ref<engine::ui::Text> Title;
    engine::Ref<VRButton> Button;
};

}  // namespace corvalin
