// Base of what offers word candidates for the text typed into a field. The field and the receiver
// are not owned; the receiver unregisters itself (SetReceiver(nullptr)) before it goes away.
// Scene component, main thread only.
#pragma once

#include <string>

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "ui/text/TextFieldComponent.h"
#include "ui/text/pinyin/ICandidateReceiver.h"

namespace corvalin {

class AbstractCandidateProvider : public engine::Component {
public:
    virtual void ChooseCandidate(const std::string& contentString) = 0;
    virtual void RequestCandidates() = 0;
    void SetReceiver(ICandidateReceiver* receiver) { Receiver = receiver; }

    TextFieldComponent* KeyboardStatus() const { return _keyboardStatus.get(); }
    engine::ui::Text* TextTarget() const { return _keyboardStatus ? _keyboardStatus->TextTarget() : nullptr; }

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_keyboardStatus); }

protected:
    AbstractCandidateProvider() = default;
    explicit AbstractCandidateProvider(TextFieldComponent* keyboardStatus) : _keyboardStatus(keyboardStatus) {}
    AbstractCandidateProvider(const AbstractCandidateProvider& other)
        : engine::Component(other), _keyboardStatus(other._keyboardStatus) {}

    engine::Ref<TextFieldComponent> _keyboardStatus;
    ICandidateReceiver* Receiver = nullptr;
};

}  // namespace corvalin
