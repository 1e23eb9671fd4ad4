// Stand-in of java.io.File: a path; getPath(). Threads: any thread (immutable).
#pragma once

#include <string>

#include "engine/java/HostObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class File : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "java.io.File";

    explicit File(std::string path) : HostObject(kClassName), _path(std::move(path)) {}
    std::string GetPath() const { return _path; }

    static void Register(engine::java::DesktopJavaRuntime& runtime);

private:
    std::string _path;
};

}  // namespace android_side
