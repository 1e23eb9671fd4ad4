// One choice of a choice prompt, as the web engine passes it in ShowChoicePrompt's Object[]:
// public fields "id" and "label" (String) and "selected" (boolean). The app keeps it as an
// opaque handle; it has no Java constructor.
// Threads: any thread (immutable).
#pragma once

#include <string>

#include "engine/java/HostObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class PromptChoice : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.browser.wrappers.GeckoDelegateWrapperObject$Choice";

    PromptChoice(std::string id, std::string label)
        : HostObject(kClassName), _id(std::move(id)), _label(std::move(label)) {}

    std::string Id() const { return _id; }
    std::string Label() const { return _label; }
    bool Selected() const { return false; }

    static void Register(engine::java::DesktopJavaRuntime& runtime);

private:
    std::string _id;
    std::string _label;
};

}  // namespace android_side
