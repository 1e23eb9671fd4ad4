// The app's logging facade: four levels, each taking a tag (as a rule the calling class's name) and a
// message the caller has already built. Any thread: lines are written whole. Never throws, never fails
// towards its caller, whatever the tag or message (null included).
//
// Lines go to standard error and to a rotating file in the data folder, at or above the configured
// level; the host may add a listener of its own (the desktop host prints them). Every secret of
// the run (engine::SecretMask) is masked in the tag and the message before any of them sees it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace corvalin {

enum class AppLogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct AppLogOptions {
    std::string dataFolder;            // empty: no file
    AppLogLevel level = AppLogLevel::Debug;
    bool toStandardError = true;
    std::size_t fileBytes = 1024 * 1024;  // per file, three files kept
};

class AppLog {
public:
    using Listener = std::function<void(AppLogLevel, const std::string& tag, const std::string& message)>;

    static void e(std::string_view tag, std::string_view message) noexcept;
    static void w(std::string_view tag, std::string_view message) noexcept;
    static void i(std::string_view tag, std::string_view message) noexcept;
    static void d(std::string_view tag, std::string_view message) noexcept;
    // Null texts log as empty ones.
    static void e(const char* tag, const char* message) noexcept { e(Safe(tag), Safe(message)); }
    static void w(const char* tag, const char* message) noexcept { w(Safe(tag), Safe(message)); }
    static void i(const char* tag, const char* message) noexcept { i(Safe(tag), Safe(message)); }
    static void d(const char* tag, const char* message) noexcept { d(Safe(tag), Safe(message)); }

    // Sets where lines go; call at start-up (the level is a setting of the host).
    static void Configure(const AppLogOptions& options) noexcept;
    static AppLogLevel level() noexcept;
    // One listener (or none) that sees every line at or above the level, on the logging thread.
    static void SetListener(Listener listener) noexcept;
    // Parses "d", "i", "w", "e", "off" (or the level's full name); unknown text gives Debug.
    static AppLogLevel ParseLevel(std::string_view text) noexcept;

private:
    static std::string_view Safe(const char* text) { return text ? std::string_view(text) : std::string_view(); }
    static void Write(AppLogLevel level, std::string_view tag, std::string_view message) noexcept;
};

}  // namespace corvalin
