/*
 * Holds the process-wide runtime that new handles bind to. Reads and replacement go through one
 * lock, and callers get counted copies, so a replaced runtime lives on while handles still use it.
 */
#include "engine/java/JavaRuntime.h"

#include <mutex>
#include <string>

#include "engine/java/JavaException.h"

namespace engine::java {

namespace {
// A function-local static is created on first use, so it is ready even during static
// initialisation elsewhere.
std::mutex& InstalledLock() {
    static std::mutex lock;
    return lock;
}
std::shared_ptr<JavaRuntime>& Installed() {
    static std::shared_ptr<JavaRuntime> runtime;
    return runtime;
}
}  // namespace

std::shared_ptr<JavaRuntime> JavaRuntime::Install(std::shared_ptr<JavaRuntime> runtime) {
    std::lock_guard guard(InstalledLock());
    // After the swap the parameter holds the previous runtime, which is handed to the caller
    // instead of being destroyed under the lock.
    std::swap(Installed(), runtime);
    return runtime;
}

std::shared_ptr<JavaRuntime> JavaRuntime::Current() {
    std::lock_guard guard(InstalledLock());
    return Installed();
}

std::shared_ptr<JavaRuntime> JavaRuntime::Require(std::string_view forWhat) {
    if (auto runtime = Current()) return runtime;
    throw JavaException("java.lang.NoClassDefFoundError",
                        std::string(forWhat) + " (no Java runtime is installed)");
}

}  // namespace engine::java
