// The base of every class whose fields the container fills (Injected, InjectedBehaviour), and of
// the marked fields themselves. Main thread only.
//
// A marked field is a member wrapper initialised with its owner, `Inject<T> _navigation{this};`.
// Constructing it links it to the owner's list of fields, so the list follows construction order:
// base classes first, each class's fields in declaration order. The container reads the list once
// per runtime class (reordered to own fields first, then each base class's upward) and keeps it.
#pragma once

#include <string>

#include "core/di/TypeKey.h"

namespace corvalin {

class InjectField;

class Injectable {
public:
    virtual ~Injectable() = default;

protected:
    enum class FillMode {
        WhenAsked,       // Container::InjectDependencies fills the fields (scene components)
        AtConstruction,  // each field fills itself as it is constructed (plain objects)
    };

    explicit Injectable(FillMode mode) : _mode(mode) {}
    // A copy starts with no fields: each copied field links itself to the copy.
    Injectable(const Injectable& other) : _mode(other._mode) {}
    Injectable& operator=(const Injectable&) { return *this; }

private:
    friend class InjectField;
    friend class Container;

    InjectField* _firstField = nullptr;
    InjectField* _lastField = nullptr;
    FillMode _mode;
};

// Untyped part of a marked field: its owner, its place in the owner's list, the class declaring it.
class InjectField {
public:
    // Assigning a field changes its value only (see the typed wrappers); the links stay.
    InjectField& operator=(const InjectField&) { return *this; }

protected:
    InjectField(Injectable* owner, TypeKey declaringClass);
    // The copy belongs to the owner being copied: the object at the same distance from it as the
    // original field is from the original owner.
    InjectField(const InjectField& other);
    ~InjectField() = default;

    // Links the field to its owner and, for owners filled at construction, fills it. The typed
    // wrapper calls it from its constructor body, once Fill can run.
    void Attach();
    // Assigns the container's lookup for the field's type (and label).
    virtual void Fill() = 0;

    [[noreturn]] static void ThrowEmpty(const std::string& typeName);

private:
    friend class Container;

    Injectable* _owner;
    InjectField* _next = nullptr;
    TypeKey _declaringClass;
};

}  // namespace corvalin
