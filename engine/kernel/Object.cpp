/*
 * Gives each object a fresh identity and life flag, and turns destroy requests into a queued entry
 * or an immediate teardown.
 */
#include "engine/kernel/Object.h"

#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace engine {
namespace {
int g_nextInstanceId = 0;
}

Object::Object() : _instanceId(++g_nextInstanceId), _life(std::make_shared<ObjectLife>()) {}

Object::Object(const Object& other)
    : _name(other._name), _instanceId(++g_nextInstanceId), _life(std::make_shared<ObjectLife>()) {}

// Handles share this flag and can outlive the object, so clearing it here makes them read as null.
Object::~Object() { _life->alive = false; }

void Object::Destroy(Object* object) {
    if (!object || !object->IsAlive() || object->_destroyQueued) return;
    ENGINE_ASSERT_MAIN_THREAD();
    object->_destroyQueued = true;
    Runtime::QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    ENGINE_ASSERT_MAIN_THREAD();
    object->DestroyNow();
}

}  // namespace engine
