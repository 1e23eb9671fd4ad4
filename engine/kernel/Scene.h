// A loaded scene: its name and its root objects, in order. Scenes are made by named scene builders
// registered in code (SceneManager). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    std::size_t rootCount() const { return _roots.size(); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;

    std::string _name;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
