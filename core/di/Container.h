// The process-wide dependency-injection container: services registered by key type at start-up,
// looked up by type everywhere else. Main thread only; it takes no lock. It starts empty and is never
// cleared (ResetForTests aside).
//
// Objects are held as std::shared_ptr; "absent" is an empty pointer. A key type that was never
// registered is served by the first registered key type, in registration order, that lists it among
// its interfaces (core/di/Interfaces.h): only that first key is asked, and a plain base class is never
// matched. Fields marked with Inject / InjectLabeled (core/di/Inject.h) are filled from here.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/di/InternalContainer.h"
#include "core/di/Interfaces.h"
#include "core/di/TypeKey.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"

namespace corvalin {

class Injectable;

class Container {
public:
    // Stores `instance` as T's object. Throws engine::ArgumentException when T already serves an
    // object ("it appears that T instance is already registered") or `instance` is empty ("... is
    // null"); either way T counts as registered afterwards and the stored object is unchanged.
    template <typename T>
    static void RegisterInstance(std::type_identity_t<std::shared_ptr<T>> instance);
    // Builds a TImpl on the first lookup of T and serves that object from then on. Replaces an earlier
    // implementation class of T.
    template <typename T, typename TImpl>
    static void RegisterImplementation();
    // The first object (empty allowed) under a label stays; later ones are ignored.
    template <typename T>
    static void RegisterLabeledInstance(std::string_view label, std::type_identity_t<std::shared_ptr<T>> instance);
    // The first class under a label stays; a labeled lookup builds a new object of it every time.
    template <typename T, typename TImpl>
    static void RegisterLabeledImplementation(std::string_view label);
    // Takes T out of the registration order, and drops from T's storage every class equal to TImpl
    // and every object whose runtime class is exactly TImpl.
    template <typename T, typename TImpl>
    static void Unregister();

    // Never throws for a missing registration: absent.
    template <typename T>
    static std::shared_ptr<T> GetInstance();
    template <typename T>
    static std::shared_ptr<T> GetLabeledInstance(std::string_view label);

    // Fills every marked field of `target`: its runtime class's own fields first, in declaration
    // order, then each base class's, upward. Each field gets the lookup's result, absent included.
    // The fields of a class are found on its first injection and kept for the run.
    static void InjectDependencies(Injectable& target);

    // Tests only: forgets every registration (the registration order too). Objects built or handed out
    // stay alive with their holders.
    static void ResetForTests();

private:
    struct InterfaceEntry {
        TypeKey type;
        std::shared_ptr<void> (*get)();  // the key's GetInstance, as this interface
        std::shared_ptr<void> (*getLabeled)(std::string_view label);
    };
    struct KeyEntry {
        TypeKey key;
        std::vector<InterfaceEntry> interfaces;
    };

    template <typename T>
    static detail::InternalContainer<T>& Storage() {
        return detail::InternalContainer<T>::Get();
    }
    template <typename T>
    static void AddRegisteredType();
    template <typename K>
    static const KeyEntry& KeyEntryOf();
    template <typename K, typename I>
    static std::shared_ptr<void> GetAs() {
        return std::static_pointer_cast<I>(GetInstance<K>());
    }
    template <typename K, typename I>
    static std::shared_ptr<void> GetLabeledAs(std::string_view label) {
        return std::static_pointer_cast<I>(GetLabeledInstance<K>(label));
    }
    template <typename T, typename TImpl>
    static detail::Implementation<T> ImplementationOf();
    template <typename T>
    static void Store(std::shared_ptr<T> instance);

    // Every key type that has had a registration, in the order it was first added.
    static std::vector<const KeyEntry*>& RegisteredTypes();
    static void AppendRegisteredType(const KeyEntry& entry);
    static void RemoveRegisteredType(TypeKey key);
    // The interface entry of the first registered key that implements `type`, or null.
    static const InterfaceEntry* FirstKeyImplementing(TypeKey type);
    [[noreturn]] static void ThrowRegistrationError(const std::string& typeName, const char* problem);
};

// ---- templates ----

template <typename K>
const Container::KeyEntry& Container::KeyEntryOf() {
    static const KeyEntry entry = [] {
        KeyEntry made{TypeKeyOf<K>(), {}};
        detail::VisitInterfaces<K>([&made]<typename I>() {
            for (const InterfaceEntry& known : made.interfaces) {
                if (known.type == TypeKeyOf<I>()) return;
            }
            made.interfaces.push_back({TypeKeyOf<I>(), &GetAs<K, I>, &GetLabeledAs<K, I>});
        });
        return made;
    }();
    return entry;
}

template <typename T>
void Container::AddRegisteredType() {
    static_assert(std::is_class_v<T>, "container keys are classes or interfaces");
    ENGINE_ASSERT_MAIN_THREAD();
    auto& storage = Storage<T>();
    if (storage._registered) return;
    storage._registered = true;
    AppendRegisteredType(KeyEntryOf<T>());
}

template <typename T>
void Container::Store(std::shared_ptr<T> instance) {
    auto& storage = Storage<T>();
    if (storage._hasInstance) ThrowRegistrationError(SimpleTypeName<T>(), " instance is already registered");
    if (!instance) ThrowRegistrationError(SimpleTypeName<T>(), " instance is null");
    storage._instance = std::move(instance);
    storage._hasInstance = true;
}

template <typename T>
void Container::RegisterInstance(std::type_identity_t<std::shared_ptr<T>> instance) {
    AddRegisteredType<T>();
    Store<T>(std::move(instance));
}

template <typename T, typename TImpl>
detail::Implementation<T> Container::ImplementationOf() {
    static_assert(std::is_base_of_v<T, TImpl> || std::is_same_v<T, TImpl>, "the implementation class must be a T");
    static_assert(std::is_default_constructible_v<TImpl>,
                  "the implementation class needs a public constructor without parameters");
    return {TypeKeyOf<TImpl>(), []() -> std::shared_ptr<T> { return std::make_shared<TImpl>(); }};
}

template <typename T, typename TImpl>
void Container::RegisterImplementation() {
    AddRegisteredType<T>();
    Storage<T>()._implementationType = ImplementationOf<T, TImpl>();
}

template <typename T>
void Container::RegisterLabeledInstance(std::string_view label, std::type_identity_t<std::shared_ptr<T>> instance) {
    AddRegisteredType<T>();
    auto& labeled = Storage<T>()._labeledInstances;
    if (labeled.find(label) == labeled.end()) labeled.emplace(std::string(label), std::move(instance));
}

template <typename T, typename TImpl>
void Container::RegisterLabeledImplementation(std::string_view label) {
    AddRegisteredType<T>();
    auto& labeled = Storage<T>()._labeledImplementations;
    if (labeled.find(label) == labeled.end()) labeled.emplace(std::string(label), ImplementationOf<T, TImpl>());
}

template <typename T, typename TImpl>
void Container::Unregister() {
    static_assert(std::is_base_of_v<T, TImpl> || std::is_same_v<T, TImpl>, "only a T can be unregistered from T");
    ENGINE_ASSERT_MAIN_THREAD();
    auto& storage = Storage<T>();
    if (storage._registered) {
        storage._registered = false;
        RemoveRegisteredType(TypeKeyOf<T>());
    }
    auto isTImpl = [](const std::shared_ptr<T>& object) { return object && typeid(*object) == typeid(TImpl); };
    std::erase_if(storage._labeledImplementations,
                  [](const auto& entry) { return entry.second.type == TypeKeyOf<TImpl>(); });
    std::erase_if(storage._labeledInstances, [&](const auto& entry) { return isTImpl(entry.second); });
    std::shared_ptr<T> dropped;  // released last, once the storage is consistent
    if (storage._hasInstance && isTImpl(storage._instance)) {
        dropped = std::move(storage._instance);
        storage._instance = nullptr;
        storage._hasInstance = false;
    }
    if (storage._implementationType.type == TypeKeyOf<TImpl>()) storage._implementationType = {};
}

template <typename T>
std::shared_ptr<T> Container::GetInstance() {
    ENGINE_ASSERT_MAIN_THREAD();
    auto& storage = Storage<T>();
    if (storage._registered) {
        if (storage._hasInstance) return storage._instance;
        if (!storage._implementationType.make) return nullptr;
        std::shared_ptr<T> built = storage._implementationType.make();
        Store<T>(built);  // T is registered already: the checks of RegisterInstance
        return built;
    }
    const InterfaceEntry* via = FirstKeyImplementing(TypeKeyOf<T>());
    return via ? std::static_pointer_cast<T>(via->get()) : nullptr;
}

template <typename T>
std::shared_ptr<T> Container::GetLabeledInstance(std::string_view label) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto& storage = Storage<T>();
    if (storage._registered) {
        if (auto object = storage._labeledInstances.find(label); object != storage._labeledInstances.end()) {
            return object->second;
        }
        auto type = storage._labeledImplementations.find(label);
        return type != storage._labeledImplementations.end() ? type->second.make() : nullptr;
    }
    const InterfaceEntry* via = FirstKeyImplementing(TypeKeyOf<T>());
    return via ? std::static_pointer_cast<T>(via->getLabeled(label)) : nullptr;
}

}  // namespace corvalin
