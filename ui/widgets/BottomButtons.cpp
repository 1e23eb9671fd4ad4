/*
 * Finds bottom-button assets by type through a map that is built from the scene's list on the
 * first lookup and reused afterwards.
 */
#include "ui/widgets/BottomButtons.h"

#include <string>

#include "engine/kernel/Exceptions.h"
#include "ui/widgets/BottomButtonComponent.h"

namespace corvalin {

BottomButtons::BottomButtons(std::vector<std::shared_ptr<BottomButton>> bottomButtons,
                             BottomButtonComponent* buttonTemplate)
    : _bottomButtons(std::move(bottomButtons)), _template(buttonTemplate) {}

// The map is not copied: the new component starts unmapped and builds its own from the copied
// list, while the assets themselves stay shared.
BottomButtons::BottomButtons(const BottomButtons& other)
    : engine::Component(other), _bottomButtons(other._bottomButtons), _template(other._template) {}

std::shared_ptr<BottomButton> BottomButtons::Get(BottomButtonType type) {
    if (!_mapped) {
        // Filled as a local and moved into place only when complete, so an exception on a
        // duplicate leaves _mapping empty and _mapped false.
        std::map<BottomButtonType, std::shared_ptr<BottomButton>> mapping;
        for (const auto& button : _bottomButtons) {
            if (!button) continue;
            // emplace does not overwrite: with two Home assets in the list, the second insertion
            // reports false and leads to the exception.
            if (!mapping.emplace(button->Type, button).second) {
                throw engine::ArgumentException(std::string("An item with the same key has already been added. Key: ") +
                                                ToString(button->Type));
            }
        }
        _mapping = std::move(mapping);
        _mapped = true;
    }
    auto found = _mapping.find(type);
    if (found == _mapping.end()) {
        throw engine::KeyNotFoundException(std::string("The given key '") + ToString(type) +
                                           "' was not present in the dictionary.");
    }
    return found->second;
}

void BottomButtons::RemapReferences(const engine::CloneMap& map) { map.Remap(_template); }

}  // namespace corvalin
