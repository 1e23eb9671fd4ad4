/*
 * Keeps one map from type name to maker function, and adds a component to an object by looking its
 * name up there.
 */
#include "engine/kernel/ComponentTypes.h"

#include <map>

#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"

namespace engine {
namespace {

// Built on first use, so a registration made during static initialisation in another source file
// still finds a constructed map.
std::map<std::string, ComponentTypes::Adder>& Adders() {
    static std::map<std::string, ComponentTypes::Adder> adders;
    return adders;
}

}  // namespace

void ComponentTypes::Register(const std::string& typeName, Adder adder) {
    Adders()[typeName] = std::move(adder);
}

bool ComponentTypes::IsRegistered(const std::string& typeName) {
    return Adders().count(typeName) != 0;
}

Component* ComponentTypes::Add(GameObject& object, const std::string& typeName) {
    auto found = Adders().find(typeName);
    if (found != Adders().end()) return found->second(object);
    Debug::LogWarning("The referenced script (" + Clip(typeName, 256) + ") on this Behaviour (Game Object '" +
                      Clip(object.name(), 256) + "') is missing!");
    // The placeholder is given the whole name; clipping applies to the warning alone.
    return object.AddComponent<MissingComponent>(typeName);
}

}  // namespace engine
