/*
 * Turns a level, a tag and a message into one masked line for standard error, a rotating file and
 * an optional listener. The four short entry points all lead to Write, which filters by level,
 * copies the logger and the listener under the state's lock and uses the copies after releasing
 * it. Configure need not come first: a line logged before it makes a logger with the default
 * options, which open no file.
 */
#include "core/async/AppLog.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/kernel/SecretMask.h"

namespace corvalin {
namespace {

struct LogState {
    std::mutex lock;
    std::shared_ptr<spdlog::logger> logger;
    AppLog::Listener listener;
    // Atomic so that Write can drop a line without taking the lock. It starts at Debug, as
    // AppLogOptions does, so the filter agrees with a logger made before Configure.
    std::atomic<int> level{static_cast<int>(AppLogLevel::Debug)};
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: threads may log during exit
    return *state;
}

spdlog::level::level_enum ToSpd(AppLogLevel level) {
    switch (level) {
        case AppLogLevel::Debug: return spdlog::level::debug;
        case AppLogLevel::Info: return spdlog::level::info;
        case AppLogLevel::Warning: return spdlog::level::warn;
        case AppLogLevel::Error: return spdlog::level::err;
        case AppLogLevel::Off: return spdlog::level::off;
    }
    return spdlog::level::debug;
}

std::shared_ptr<spdlog::logger> MakeLogger(const AppLogOptions& options) {
    std::vector<spdlog::sink_ptr> sinks;
    if (options.toStandardError) sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    if (!options.dataFolder.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                options.dataFolder + "/logs/app.log", options.fileBytes, 3));
        } catch (const std::exception& e) {
            // No file log when the folder cannot be written; standard error still works.
        }
    }
    auto logger = std::make_shared<spdlog::logger>("app", sinks.begin(), sinks.end());
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %L %v");
    logger->set_level(ToSpd(options.level));
    // Warnings and errors reach the file even if the process dies right after; lower lines may
    // wait in the buffer for a later flush.
    logger->flush_on(spdlog::level::warn);
    return logger;
}

}  // namespace

// The logger is built before the lock is taken, so logging threads don't wait for the file to
// open. If building it throws, the previous logger and level both stay. A Write under way keeps
// the old logger alive through its own shared pointer.
void AppLog::Configure(const AppLogOptions& options) noexcept {
    try {
        auto logger = MakeLogger(options);
        std::lock_guard<std::mutex> guard(State().lock);
        State().logger = std::move(logger);
        State().level = static_cast<int>(options.level);
    } catch (...) {
    }
}

AppLogLevel AppLog::level() noexcept { return static_cast<AppLogLevel>(State().level.load()); }

void AppLog::SetListener(Listener listener) noexcept {
    std::lock_guard<std::mutex> guard(State().lock);
    State().listener = std::move(listener);
}

// Matching is exact and case-sensitive: "Error" is not "error" and ends up as Debug.
AppLogLevel AppLog::ParseLevel(std::string_view text) noexcept {
    if (text == "e" || text == "error") return AppLogLevel::Error;
    if (text == "w" || text == "warning") return AppLogLevel::Warning;
    if (text == "i" || text == "info") return AppLogLevel::Info;
    if (text == "off") return AppLogLevel::Off;
    return AppLogLevel::Debug;
}

void AppLog::e(std::string_view tag, std::string_view message) noexcept { Write(AppLogLevel::Error, tag, message); }
void AppLog::w(std::string_view tag, std::string_view message) noexcept { Write(AppLogLevel::Warning, tag, message); }
void AppLog::i(std::string_view tag, std::string_view message) noexcept { Write(AppLogLevel::Info, tag, message); }
void AppLog::d(std::string_view tag, std::string_view message) noexcept { Write(AppLogLevel::Debug, tag, message); }

void AppLog::Write(AppLogLevel level, std::string_view tag, std::string_view message) noexcept {
    // Off is 4 and the highest level passed in is Error, 3, so with Off configured every line
    // stops here.
    if (static_cast<int>(level) < State().level.load()) return;
    try {
        std::shared_ptr<spdlog::logger> logger;
        Listener listener;
        {
            std::lock_guard<std::mutex> guard(State().lock);
            if (!State().logger) State().logger = MakeLogger(AppLogOptions{});
            logger = State().logger;
            listener = State().listener;
        }
        // No secret of the run reaches a file, standard error or the listener.
        std::string shownTag = engine::SecretMask::Apply(std::string(tag));
        std::string shown = engine::SecretMask::Apply(std::string(message));
        // spdlog's sinks lock per line, so lines from several threads never mix characters.
        logger->log(ToSpd(level), "{}: {}", shownTag, shown);
        // The lock is released by now, so a listener may call SetListener without deadlocking.
        if (listener) listener(level, shownTag, shown);
    } catch (...) {
        // Logging never fails towards its caller.
    }
}

}  // namespace corvalin
