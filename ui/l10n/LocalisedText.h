// Puts the localised text of a key into the text label of its scene object. The text is set on the
// first enable and whenever the key is set after that; a later change of language does not refresh it.
// Main thread only.
#pragma once

#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"

namespace corvalin {

class LocalisedText : public engine::Component {
public:
    explicit LocalisedText(std::string key = "") : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    void SetKey(std::string key);
    void UpdateText();

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_labelText); }

private:
    std::string _key;
    engine::Ref<engine::ui::Text> _labelText;
};

}  // namespace corvalin
