// Puts the localised text of a key, formatted with one parameter ("{0}"), into the text label of its
// scene object; set on the first enable and whenever the key or the parameter is set after that.
// Main thread only.
#pragma once

#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"

namespace corvalin {

class LocalisedTextOneParameter : public engine::Component {
public:
    explicit LocalisedTextOneParameter(std::string key = "", std::string parameterValue = "")
        : _key(std::move(key)), _parameterValue(std::move(parameterValue)) {}

    const std::string& Key() const { return _key; }
    void SetKey(std::string key);
    const std::string& ParameterValue() const { return _parameterValue; }
    void SetParameterValue(std::string value);
    void UpdateText();

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_labelText); }

private:
    std::string _key;
    std::string _parameterValue;
    engine::Ref<engine::ui::Text> _labelText;
};

}  // namespace corvalin
