// The main scene's popup held in front of the viewer while a condition holds (the flip popup among
// others): while its object is active it takes the camera's rotation and stands 12 units ahead of
// the camera. ShowWhile sets the text and hands over to its simple popup. The popup created last is
// the one ShowWhile uses. Scene component, main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/async/Promise.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "ui/widgets/SimpleConditionPopup.h"

namespace corvalin {

class ConditionPopup : public engine::Component {
public:
    static constexpr const char* TAG = "ConditionPopup";
    static constexpr float DISTANCE = 12;

    ConditionPopup() = default;
    ConditionPopup(SimpleConditionPopup* simpleConditionPopup, engine::ui::Text* text)
        : _simpleConditionPopup(simpleConditionPopup), _text(text) {}
    ConditionPopup(const ConditionPopup& other) = default;

    // Rejects with an InvalidOperationException when there is no popup (before the main scene) or
    // it has no simple popup.
    static engine::Promise<> ShowWhile(const std::string& text, std::function<bool()> condition);
    static ConditionPopup* instance() { return _instance.get(); }
    // The popup's text label (empty when unset).
    engine::ui::Text* text() const { return _text.get(); }

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_simpleConditionPopup);
        map.Remap(_text);
    }

private:
    engine::Ref<SimpleConditionPopup> _simpleConditionPopup;
    engine::Ref<engine::ui::Text> _text;
    static inline engine::Ref<ConditionPopup> _instance;
};

}  // namespace corvalin
