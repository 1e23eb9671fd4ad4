// Component types by name, for descriptions that name a component instead of making it in code
// (scene builders reading data, asset-pack templates). A name nobody registered gives a
// MissingComponent in its place, with an engine warning, so the object keeps its slot and tools can
// report it. Registrations are kept across Runtime::Reset, as scene builders are. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/MissingComponent.h"

namespace engine {

class ComponentTypes {
public:
    using Adder = std::function<Component*(GameObject&)>;

    // Registers (or replaces) the maker of a type name.
    static void Register(const std::string& typeName, Adder adder);
    template <typename T>
    static void Register(const std::string& typeName) {
        Register(typeName, [](GameObject& object) -> Component* { return object.AddComponent<T>(); });
    }
    static bool IsRegistered(const std::string& typeName);

    // Adds the named component to `object`; a MissingComponent when the name is not registered.
    static Component* Add(GameObject& object, const std::string& typeName);
};

}  // namespace engine
