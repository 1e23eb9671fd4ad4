// Fields that the container fills, declared next to the class's other fields:
//
//     class MainWindow : public InjectedBehaviour {
//         Inject<Navigation> _navigation{this};
//         InjectLabeled<TextInput, "compose"> _composeInput{this};
//     };
//
// `Inject<T>` takes Container::GetInstance<T>(), `InjectLabeled<T, "label">` takes
// Container::GetLabeledInstance<T>("label"); both are assigned even when the lookup is absent. The
// owner must derive from Injected or InjectedBehaviour, T must be a class or an interface, and the
// label is a literal: anything else does not compile. A copied owner gets empty, unfilled fields of
// its own (they are filled as the copy's injection says). Main thread only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

#include "core/di/Container.h"
#include "core/di/Injectable.h"

namespace corvalin {

template <typename T>
concept InjectableType = std::is_class_v<T>;

// The value part shared by both markers.
template <InjectableType T>
class MarkedField : public InjectField {
public:
    T* get() const { return _value.get(); }
    const std::shared_ptr<T>& shared() const { return _value; }
    // Using an empty field throws engine::NullReferenceException, as a null reference would.
    T* operator->() const { return &Value(); }
    T& operator*() const { return Value(); }
    explicit operator bool() const { return _value != nullptr; }
    friend bool operator==(const MarkedField& field, std::nullptr_t) { return field._value == nullptr; }

protected:
    template <typename Owner>
    explicit MarkedField(Owner* owner) : InjectField(OwnerOf(owner), TypeKeyOf<Owner>()) {}
    MarkedField(const MarkedField& other) : InjectField(other) {}
    ~MarkedField() = default;

    std::shared_ptr<T> _value;

private:
    template <typename Owner>
    static Injectable* OwnerOf(Owner* owner) {
        static_assert(std::is_base_of_v<Injectable, Owner>,
                      "marked fields belong to classes derived from Injected or InjectedBehaviour");
        return owner;
    }
    T& Value() const {
        if (!_value) ThrowEmpty(SimpleTypeName<T>());
        return *_value;
    }
};

template <InjectableType T>
class Inject final : public MarkedField<T> {
public:
    template <typename Owner>
    explicit Inject(Owner* owner) : MarkedField<T>(owner) {
        this->Attach();
    }
    Inject(const Inject& other) : MarkedField<T>(other) { this->Attach(); }
    Inject& operator=(const Inject& other) {
        this->_value = other._value;
        return *this;
    }
    Inject& operator=(std::shared_ptr<T> value) {
        this->_value = std::move(value);
        return *this;
    }

private:
    void Fill() override { this->_value = Container::GetInstance<T>(); }
};

// A label given as a literal template argument: InjectLabeled<T, "left">.
template <std::size_t N>
struct InjectLabel {
    constexpr InjectLabel(const char (&text)[N]) { std::copy_n(text, N, value); }
    constexpr std::string_view view() const { return {value, N - 1}; }
    char value[N];
};

template <InjectableType T, InjectLabel Label>
class InjectLabeled final : public MarkedField<T> {
public:
    template <typename Owner>
    explicit InjectLabeled(Owner* owner) : MarkedField<T>(owner) {
        this->Attach();
    }
    InjectLabeled(const InjectLabeled& other) : MarkedField<T>(other) { this->Attach(); }
    InjectLabeled& operator=(const InjectLabeled& other) {
        this->_value = other._value;
        return *this;
    }
    InjectLabeled& operator=(std::shared_ptr<T> value) {
        this->_value = std::move(value);
        return *this;
    }

private:
    void Fill() override { this->_value = Container::GetLabeledInstance<T>(Label.view()); }
};

}  // namespace corvalin
