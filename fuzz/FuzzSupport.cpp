#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "core/async/AppLog.h"
#include "engine/kernel/Application.h"

namespace fuzzsupport {

const std::string& DataFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvalin-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(DataFolder(), ignored);
        });
        engine::Application::SetPersistentDataPath(pattern);
        corvalin::AppLogOptions options;
        options.level = corvalin::AppLogLevel::Off;
        options.toStandardError = false;
        corvalin::AppLog::Configure(options);
        return pattern;
    }();
    return folder;
}

}  // namespace fuzzsupport
