// Stand-in of android.content.res.Resources for raw resources: getIdentifier(name, type, package)
// (0 when there is none) and openRawResourceFd(id), which throws
// android.content.res.Resources$NotFoundException for an unknown id or a file that cannot be opened.
// Threads: any thread.
#pragma once

#include <memory>
#include <string>

#include "android/activity/Activity.h"
#include "engine/java/HostObject.h"

namespace android_side {

class AssetFileDescriptor;

class Resources : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "android.content.res.Resources";

    explicit Resources(std::shared_ptr<Activity::State> state) : HostObject(kClassName), _state(std::move(state)) {}

    std::int32_t GetIdentifier(std::string name, std::string type, std::string packageName);
    std::shared_ptr<AssetFileDescriptor> OpenRawResourceFd(std::int32_t id);

    static void Register(engine::java::DesktopJavaRuntime& runtime);

private:
    std::shared_ptr<Activity::State> _state;
};

}  // namespace android_side
