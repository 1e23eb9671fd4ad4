/*
 * Links marked fields into their owner's singly linked list and, for owners filled at
 * construction, fills each field as it is linked.
 */
#include "core/di/Injectable.h"

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"

namespace corvalin {

InjectField::InjectField(Injectable* owner, TypeKey declaringClass)
    : _owner(owner), _declaringClass(declaringClass) {
    ENGINE_ASSERT(owner != nullptr, "a marked field is initialised with its owner: {this}");
}

// Relies on the field being a member of its owner: if the original sits 16 bytes into its owner,
// the copy's owner is taken 16 bytes before the copy.
InjectField::InjectField(const InjectField& other)
    : _owner(reinterpret_cast<Injectable*>(reinterpret_cast<char*>(this) +
                                           (reinterpret_cast<const char*>(other._owner) -
                                            reinterpret_cast<const char*>(&other)))),
      _declaringClass(other._declaringClass) {}

void InjectField::Attach() {
    if (_owner->_lastField) {
        _owner->_lastField->_next = this;
    } else {
        _owner->_firstField = this;
    }
    _owner->_lastField = this;
    // Fill is pure virtual here, so Attach must wait until the typed wrapper's own constructor
    // body.
    if (_owner->_mode == Injectable::FillMode::AtConstruction) Fill();
}

void InjectField::ThrowEmpty(const std::string& typeName) {
    throw engine::NullReferenceException(engine::NullReferenceException::DefaultMessage() +
                                         " (empty injected field of type " + typeName + ")");
}

}  // namespace corvalin
