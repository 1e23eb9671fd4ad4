#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"

#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"

namespace android_side {

std::int32_t ExternalTexturesPoolWrapperObject::NewTexture() {
    static std::atomic<std::int32_t> next{1};
    return next.fetch_add(1);
}

std::shared_ptr<ExternalTexturesPoolWrapperObject> ExternalTexturesPoolWrapperObject::From(
    const engine::java::JavaObject& object) {
    auto pool = std::dynamic_pointer_cast<ExternalTexturesPoolWrapperObject>(object.Instance());
    if (!pool) {
        throw engine::java::JavaException("java.lang.IllegalArgumentException",
                                          "not an external texture pool: " + object.ClassName());
    }
    return pool;
}

void ExternalTexturesPoolWrapperObject::Register(engine::java::DesktopJavaRuntime& runtime) {
    runtime.Register(kClassName)
        .Constructor([] { return std::make_shared<ExternalTexturesPoolWrapperObject>(); })
        .Method("render", &ExternalTexturesPoolWrapperObject::Render);
}

}  // namespace android_side
