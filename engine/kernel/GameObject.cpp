/*
 * Builds, moves, switches, copies and destroys scene objects. A placed object is held by one
 * unique_ptr, in its parent's child list or its scene's root list, and DetachFromOwner and
 * AttachTo carry that pointer between lists. Creation, cloning, re-parenting and SetActive make
 * their change first and then call ApplyActivity, which updates the activity flags and refreshes
 * components. Structural edits also bump the hierarchy version that repeated searches compare.
 */
#include "engine/kernel/GameObject.h"

#include <algorithm>

#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scene.h"
#include "engine/kernel/SceneManager.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Create<Transform>(std::move(name), parent);
}

GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                                   Component::Copier copier) {
    ENGINE_ASSERT_MAIN_THREAD();
    std::unique_ptr<GameObject> object(new GameObject());
    GameObject* raw = object.get();
    raw->SetName(std::move(name));
    // Must be set before AttachComponent, which reads it to keep transforms out of behaviour
    // registration. Attaching the transform first also makes it _components[0].
    transform->_isTransform = true;
    raw->_transform = transform.get();
    raw->AttachComponent(std::move(transform), copier);
    if (parent && parent->gameObject()) {
        raw->AttachTo(parent->gameObject(), nullptr, std::move(object));
    } else {
        raw->AttachTo(nullptr, SceneManager::SceneForNewObjects(), std::move(object));
    }
    // A new object starts with _activeInHierarchy true; this call turns it false when the parent
    // is inactive.
    ApplyActivity(raw, true);
    return raw;
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

std::size_t GameObject::GetSiblingIndex() const {
    // An object with neither parent nor scene falls back to its own child list, does not find
    // itself there and reports 0.
    const auto& list = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

// The index is the final position, clamped to the last slot. In [A, B, C], moving A to 9 clamps to
// 2; taking A out leaves [B, C], and inserting at 2 gives [B, C, A].
void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    std::size_t current = GetSiblingIndex();
    index = std::min(index, list.size() - 1);
    if (current == index) return;
    NoteHierarchyChange();
    std::unique_ptr<GameObject> self = std::move(list[current]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(current));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetParentObject(GameObject* parent) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Walks up from the new parent; meeting this object on the way means the move would close a
    // loop, so it is refused and the tree stays as it was.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            Debug::LogError("Cannot make '" + name() + "' a child of itself or of its own descendant");
            return;
        }
    }
    // The scene has to be read before DetachFromOwner, which clears both _parent and _scene.
    Scene* scene = parent ? nullptr : this->scene();
    if (!scene && !parent) scene = SceneManager::SceneForNewObjects();
    std::unique_ptr<GameObject> self = DetachFromOwner();
    AttachTo(parent, scene, std::move(self));
    ApplyActivity(this, false);
}

// Hands ownership to the caller: letting the returned pointer go frees the whole subtree.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            NoteHierarchyChange();
            std::unique_ptr<GameObject> self = std::move(*it);
            list.erase(it);
            if (_parent) ++_parent->_childrenChanges;
            _parent = nullptr;
            _scene = nullptr;
            return self;
        }
    }
    ENGINE_ASSERT(false, "object missing from its owner's list");
}

// Takes ownership and appends at the end of the list. Exactly one of _parent and _scene is set
// afterwards, which the owner lookups elsewhere depend on.
void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self) {
    NoteHierarchyChange();
    if (parent) {
        _parent = parent;
        _scene = nullptr;
        parent->_children.push_back(std::move(self));
        ++parent->_childrenChanges;
    } else {
        ENGINE_ASSERT(scene, "a root object needs a scene");
        _parent = nullptr;
        _scene = scene;
        scene->_roots.push_back(std::move(self));
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Copier copier) {
    ENGINE_ASSERT_MAIN_THREAD();
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_copier = copier;
    raw->SetName(name());
    _components.push_back(std::move(component));
    NoteHierarchyChange();
    if (!raw->_isTransform) {
        Runtime::RegisterBehaviour(raw);
        // During Instantiate activation is suspended, so the refresh waits for the ApplyActivity
        // call at its end.
        if (!Runtime::activationSuspended()) raw->RefreshState();
    }
    return raw;
}

// Frees the component without running callbacks here; a pointer that is not in the list is
// ignored.
void GameObject::RemoveComponent(Component* component) {
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if (it->get() == component) {
            NoteHierarchyChange();
            _components.erase(it);
            return;
        }
    }
}

void GameObject::SetActive(bool active) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_activeSelf == active || !IsAlive()) return;
    _activeSelf = active;
    ApplyActivity(this, false);
}

// Puts a parent before its children, an order ApplyActivity and DestroyNow rely on.
void GameObject::CollectTree(std::vector<Ref<GameObject>>& out) const {
    out.emplace_back(const_cast<GameObject*>(this));
    for (const auto& child : _children) child->CollectTree(out);
}

// Works in two passes, so every flag in the subtree is settled before the first RefreshState. If
// the root is switched off, its flag goes false first, and a child with _activeSelf true then
// reads that new value and goes false too.
void GameObject::ApplyActivity(GameObject* root, bool refreshAll) {
    std::vector<Ref<GameObject>> tree;
    root->CollectTree(tree);
    std::vector<char> changed(tree.size(), 0);
    for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject* object = tree[i].get();
        bool now = object->_activeSelf && (!object->_parent || object->_parent->_activeInHierarchy);
        changed[i] = now != object->_activeInHierarchy;
        if (changed[i]) NoteHierarchyChange();
        object->_activeInHierarchy = now;
        if (changed[i] && !now) {
            for (const auto& c : object->_components) c->Leave();
        }
    }
    if (Runtime::activationSuspended()) return;
    std::vector<Ref<Component>> components;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject* object = tree[i].get();
        if (!object || (!changed[i] && !refreshAll)) continue;
        // RefreshState can run callbacks that add or remove components, so the loop below uses
        // handles and not _components itself.
        components.clear();
        for (const auto& c : object->_components) {
            if (!c->_isTransform) components.emplace_back(c.get());
        }
        for (const auto& ref : components) {
            if (Component* c = ref.get()) c->RefreshState();
        }
    }
}

// Callbacks are held back until the whole copy exists and its references point into it, so no
// Awake sees a half-built tree.
GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!original || !original->IsAlive()) {
        throw ArgumentException("The Object you want to instantiate is null.");
    }
    CloneMap map;
    std::vector<GameObject*> made;
    GameObject* copy = nullptr;
    Runtime::SuspendActivation();
    try {
        GameObject* parentObject = parent ? parent->gameObject() : nullptr;
        copy = CopyTree(original, parentObject, parentObject ? nullptr : SceneManager::SceneForNewObjects(), map,
                        made);
        copy->SetName(original->name() + "(Clone)");
        // Remapping needs the complete map, since a reference may point to an object copied later.
        // Names are set again because the root's components were attached before "(Clone)" was
        // added.
        for (GameObject* object : made) {
            for (const auto& c : object->_components) {
                c->SetName(object->name());
                c->RemapReferences(map);
            }
        }
    } catch (...) {
        Runtime::ResumeActivation();
        if (copy) DestroyImmediate(copy);
        throw;
    }
    Runtime::ResumeActivation();
    ApplyActivity(copy, true);
    return copy;
}

GameObject* GameObject::CopyTree(const GameObject* original, GameObject* parent, Scene* scene, CloneMap& map,
                                 std::vector<GameObject*>& made) {
    std::unique_ptr<GameObject> object(new GameObject());
    GameObject* raw = object.get();
    raw->SetName(original->name());
    raw->_activeSelf = original->_activeSelf;
    // Starting inactive makes ApplyActivity see each object that ends up active as changed.
    raw->_activeInHierarchy = false;
    raw->_layer = original->_layer;
    raw->_tag = original->_tag;
    raw->AttachTo(parent, scene, std::move(object));
    map.Add(original, raw);
    made.push_back(raw);
    for (const auto& c : original->_components) {
        if (!c->IsAlive()) continue;
        std::unique_ptr<Component> clone = c->Clone();
        // Components are mapped as well as objects, so references to either kind can be remapped.
        map.Add(c.get(), clone.get());
        if (c->_isTransform) {
            clone->_isTransform = true;
            raw->_transform = static_cast<Transform*>(clone.get());
        }
        // Passing the copier on lets the clone be cloned in turn.
        raw->AttachComponent(std::move(clone), c->_copier);
    }
    for (const auto& child : original->_children) CopyTree(child.get(), raw, nullptr, map, made);
    return raw;
}

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* root : SceneManager::AllRootObjects()) {
        GameObject* found = nullptr;
        root->ForEachInTree(
            [&](GameObject* o) {
                // ForEachInTree cannot stop early, so the check on found keeps the first match
                // while the rest of the tree is still visited.
                if (!found && o->name() == name) found = o;
            },
            false);
        if (found) return found;
    }
    return nullptr;
}

// Runs the callbacks while the subtree is still intact, then marks everything dead, and frees the
// memory last. A second call on a dead object does nothing.
void GameObject::DestroyNow() {
    if (!IsAlive()) return;
    std::vector<Ref<GameObject>> tree;
    CollectTree(tree);
    std::vector<Ref<Component>> components;
    for (const auto& ref : tree) {
        for (const auto& c : ref->_components) {
            c->Leave();
            if (!c->_isTransform) components.emplace_back(c.get());
        }
    }
    // Disable top-down, then destroy children before their parents.
    for (const auto& ref : components) {
        Component* c = ref.get();
        if (c && c->_inEnabledState) {
            // Cleared before the call, so a nested teardown started from OnDisable does not call
            // it again.
            c->_inEnabledState = false;
            Runtime::SafeCall(c, &Component::OnDisable);
        }
    }
    // With A holding child B, the list has A's components and then B's, so the reverse walk gives
    // B its OnDestroy first. Components that never awoke get none.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Component* c = it->get();
        if (!c) continue;
        if (c->_awoken) Runtime::SafeCall(c, &Component::OnDestroy);
    }
    for (const auto& ref : tree) {
        GameObject* object = ref.get();
        if (!object) continue;
        for (const auto& c : object->_components) {
            c->MarkDead();
            Runtime::UnregisterBehaviour(c.get());
        }
        object->MarkDead();
    }
    NoteHierarchyChange();
    if (_parent || _scene) {
        std::unique_ptr<GameObject> self = DetachFromOwner();
        self.reset();  // frees the subtree
    }
}

}  // namespace engine
