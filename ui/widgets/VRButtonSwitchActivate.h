// A button with a normal, a hover and an inactive look (the browser's back and forward buttons).
// The inactive state is only a look: clicks still invoke OnButtonClick. A click takes the hover
// look away at once. Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class VRButtonSwitchActivate : public VRButton {
public:
    struct SceneValues {
        engine::ui::Image* image = nullptr;
        std::shared_ptr<engine::Sprite> normalSprite;
        std::shared_ptr<engine::Sprite> hoverSprite;
        std::shared_ptr<engine::Sprite> inactiveSprite;
    };

    VRButtonSwitchActivate() = default;
    explicit VRButtonSwitchActivate(const SceneValues& values);
    VRButtonSwitchActivate(const VRButtonSwitchActivate& other);

    // True: Activate(); false: Deactivate().
    void SetActive(bool active);
    // Shows the hover look when the gaze is on the button, else the normal look.
    void Activate();
    // Shows the inactive look until the next Activate (or the next enable).
    void Deactivate();

    bool active() const { return _active; }

    // Shows the normal look whatever the state, and takes the hover look away on each click while
    // enabled.
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_image); }

protected:
    void InteractiveItem_OnOver() override { Focus(); }
    void InteractiveItem_OnOut() override { Unfocus(); }

private:
    void Focus();
    void Unfocus();
    void Put(const std::shared_ptr<engine::Sprite>& sprite);

    engine::Ref<engine::ui::Image> _image;
    std::shared_ptr<engine::Sprite> _normalSprite;
    std::shared_ptr<engine::Sprite> _hoverSprite;
    std::shared_ptr<engine::Sprite> _inactiveSprite;
    bool _active = true;
    bool _hover = false;
    engine::EventToken _unfocusListener{};
    bool _listening = false;
};

}  // namespace corvalin
