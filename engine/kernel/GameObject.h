// A scene object: name, activity, layer, a transform, ordered children and components.
// Main thread only.
//
// The scene owns root objects, an object owns its children and components. Tree edits made from a
// callback while the engine walks the tree (activation, destroy) are safe: walks run over a snapshot
// of handles and re-check each object's state before calling it, so no callback is skipped or doubled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"

namespace engine {

class Transform;
class Scene;

class GameObject final : public Object {
public:
    // Makes an active object in the scene being built or the active scene, under `parent` when given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same, with a transform of a subclass (e.g. RectTransform).
    template <typename TTransform>
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    // Copies `original` and its whole subtree: each component copies its own state, references inside
    // the copied tree are remapped to the copy. The copy's root is named "<name>(Clone)" and placed under
    // `parent` (or in the active scene), keeping its local placement.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

    // First active object with this name in the loaded scenes, or null.
    static GameObject* Find(const std::string& name);

    Transform* transform() const { return _transform; }
    Scene* scene() const;

    // Adds a component; runs its Awake (and OnEnable) inside the call when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Depth first, this object first, in child order; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }

    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    // Hierarchy (the transform's view of it is Transform::parent/GetChild).
    GameObject* parent() const { return _parent; }
    std::size_t childCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Moves this object under `parent` (null: to the root of its scene) as the last child.
    void SetParentObject(GameObject* parent);
    // Counts children moved in or out: tells a child that left and came back within one frame from
    // one that stayed (the engine's children-changed notice, for layouts).
    std::uint64_t childrenChanges() const { return _childrenChanges; }
    // Moves whenever what a search of the loaded scenes can find may have changed: an object made,
    // destroyed, moved or re-ordered, a component added or removed, an activity changed, a scene
    // loaded or unloaded. A watcher that looks for something every frame searches again only then.
    static std::uint64_t hierarchyVersion() { return s_hierarchyVersion; }

    // Calls `visit` for this object and its subtree in scene order.
    template <typename F>
    void ForEachInTree(F&& visit, bool includeInactive = true) const;

protected:
    void DestroyNow() override;

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend class Component;

    GameObject() = default;
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                                  Component::Copier copier);
    // Brings activeInHierarchy of the subtree in line with activeSelf and the parents, then runs the
    // lifecycle callbacks of the components whose activity changed (all of them with refreshAll).
    static void ApplyActivity(GameObject* root, bool refreshAll);
    Component* AttachComponent(std::unique_ptr<Component> component, Component::Copier copier);
    void RemoveComponent(Component* component);
    void CollectTree(std::vector<Ref<GameObject>>& out) const;
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self);
    static GameObject* CopyTree(const GameObject* original, GameObject* parent, Scene* scene, CloneMap& map,
                                std::vector<GameObject*>& made);

    std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;  // for root objects; children ask their root
    std::vector<std::unique_ptr<GameObject>> _children;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    int _layer = 0;
    std::string _tag = "Untagged";
    std::uint64_t _childrenChanges = 0;

    friend void NoteHierarchyChange();
    static inline std::uint64_t s_hierarchyVersion = 0;
};

// Main thread; the scene manager's and the components' edits of the tree call it too.
inline void NoteHierarchyChange() { ++GameObject::s_hierarchyVersion; }

}  // namespace engine

#include "engine/kernel/Transform.h"

namespace engine {

template <typename TTransform>
GameObject* GameObject::Create(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>, "the transform type must derive from Transform");
    Component::Copier copier = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<TTransform>(static_cast<const TTransform&>(c));
    };
    return CreateWith(std::move(name), parent, std::make_unique<TTransform>(), copier);
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(!std::is_base_of_v<Transform, T>, "an object's transform is made with the object");
    Component::Copier copier = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        copier = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), copier);
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->IsAlive()) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : _components) {
        if (c->IsAlive()) {
            if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
        }
    }
    return result;
}

template <typename F>
void GameObject::ForEachInTree(F&& visit, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    visit(const_cast<GameObject*>(this));
    for (const auto& child : _children) child->ForEachInTree(visit, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    ForEachInTree(
        [&](GameObject* object) {
            for (const auto& c : object->_components) {
                if (c->IsAlive()) {
                    if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
                }
            }
        },
        includeInactive);
    return result;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->_parent) {
        if (!includeInactive && !o->_activeInHierarchy) continue;
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
