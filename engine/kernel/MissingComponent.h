// The slot a component takes when the type its description names is not known to this build (the
// engine's "missing script"): left by ComponentTypes::Add for a scene builder or a template that
// names an unregistered type. It keeps the name it was asked for and does nothing else; tools find
// such slots by this type. Main thread only.
#pragma once

#include <string>

#include "engine/kernel/Component.h"

namespace engine {

class MissingComponent final : public Component {
public:
    explicit MissingComponent(std::string typeName) : _typeName(std::move(typeName)) {}
    const std::string& typeName() const { return _typeName; }

private:
    std::string _typeName;
};

}  // namespace engine
