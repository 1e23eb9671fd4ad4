#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "core/async/AppLog.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/MainThread.h"

namespace fuzzsupport {

const std::string& DataFolder() {
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string* folder = [] {
        // In memory where the machine has it: the settings' atomic writes sync every file, which on
        // a disk would cap a harness at a few dozen inputs a second.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "corvalin-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(DataFolder(), ignored);
        });
        engine::MarkMainThread();
        engine::Application::SetPersistentDataPath(pattern);
        corvalin::AppLogOptions options;
        options.level = corvalin::AppLogLevel::Off;
        options.toStandardError = false;
        corvalin::AppLog::Configure(options);
        return new std::string(pattern);
    }();
    return *folder;
}

}  // namespace fuzzsupport
