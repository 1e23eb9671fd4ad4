// One toggle of the catalogue's filter row. Its object name, lower-cased, is what it stands for:
// "trending" flips the catalogue's trending switch, any other name toggles that reaction in the
// catalogue's filter (which ignores names it does not accept; the look changes all the same). The
// Active and InActive objects show its state; exactly one is visible. Scene component, main
// thread only.
#pragma once

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class ZoltPanel2;

class VRReactionButton : public VRButton {
public:
    struct SceneValues {
        ZoltPanel2* zoltPanel = nullptr;
        engine::GameObject* active = nullptr;
        engine::GameObject* inActive = nullptr;
    };

    VRReactionButton() = default;
    explicit VRReactionButton(const SceneValues& values)
        : _zoltPanel(values.zoltPanel), Active(values.active), InActive(values.inActive) {}
    VRReactionButton(const VRReactionButton& other) = default;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnClick() override;

private:
    engine::Ref<ZoltPanel2> _zoltPanel;

public:
    engine::Ref<engine::GameObject> Active;
    engine::Ref<engine::GameObject> InActive;
};

}  // namespace corvalin
