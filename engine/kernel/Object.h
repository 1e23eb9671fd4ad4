// Base of everything the engine's scene owns (game objects and components), and the weak handle
// through which code holds them. Main thread only.
//
// Ownership: the scene owns root objects, an object owns its children and its components. Code never
// deletes them; it calls Object::Destroy, which takes effect at the end of the frame. From then on every
// Ref to the object reads as null (the engine's "destroyed object compares to null").
#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Shared between an object and the handles to it; outlives the object.
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    // A copy is a new object: same name, new identity, alive.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int GetInstanceID() const { return _instanceId; }

    // False once the object has been destroyed (only readable through a Ref after that).
    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

    // Destroys at the end of the current frame (or of the next Tick, outside one). Null is ignored; a
    // second Destroy of the same object is harmless.
    static void Destroy(Object* object);
    // Destroys now. Not allowed while the object's own callback runs higher up the stack.
    static void DestroyImmediate(Object* object);

protected:
    // Performs the destruction: callbacks, detaching, freeing. Implemented by GameObject and Component.
    virtual void DestroyNow() = 0;
    void MarkDead() { _life->alive = false; }

private:
    friend class Runtime;
    std::string _name;
    int _instanceId;
    std::shared_ptr<ObjectLife> _life;
    bool _destroyQueued = false;
};

// Weak handle to a scene object or component. Reads as null once the target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return (_life && _life->alive) ? _target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void Reset(T* target = nullptr) {
        _target = target;
        _life = target ? static_cast<const Object*>(target)->Life() : nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* _target = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
