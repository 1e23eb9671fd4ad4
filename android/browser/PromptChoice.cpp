/*
 * Makes a choice's id, label and selected flag readable from Java as fields; no constructor or
 * method is registered.
 */
#include "android/browser/PromptChoice.h"

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

void PromptChoice::Register(engine::java::DesktopJavaRuntime& runtime) {
    runtime.Register(kClassName)
        .Field("id", &PromptChoice::Id)
        .Field("label", &PromptChoice::Label)
        .Field("selected", &PromptChoice::Selected);
}

}  // namespace android_side
