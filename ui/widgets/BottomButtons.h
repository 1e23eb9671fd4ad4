// The main scene's bottom-button assets, one per button type, and the button template every bottom
// panel copies. Start-up registers it in the container under its own type (by a non-owning
// pointer: the scene owns the component, which lives for the run). Scene component, main thread
// only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "ui/widgets/BottomButton.h"
#include "ui/widgets/BottomButtonType.h"

namespace corvalin {

class BottomButtonComponent;

class BottomButtons : public engine::Component {
public:
    BottomButtons() = default;
    BottomButtons(std::vector<std::shared_ptr<BottomButton>> bottomButtons, BottomButtonComponent* buttonTemplate);
    BottomButtons(const BottomButtons& other);

    // The asset of `type`. The first call maps the assets by type in list order: two of one type
    // throw engine::ArgumentException (and the next call tries again); a type without an asset
    // throws engine::KeyNotFoundException.
    std::shared_ptr<BottomButton> Get(BottomButtonType type);

    // The button copied for every bottom button.
    BottomButtonComponent* Template() const { return _template.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<std::shared_ptr<BottomButton>> _bottomButtons;
    engine::Ref<BottomButtonComponent> _template;
    std::map<BottomButtonType, std::shared_ptr<BottomButton>> _mapping;
    bool _mapped = false;
};

}  // namespace corvalin
