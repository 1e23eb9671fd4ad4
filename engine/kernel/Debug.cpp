#include "engine/kernel/Debug.h"

#include <cstdio>
#include <mutex>

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/SecretMask.h"

namespace engine {
namespace {
std::mutex g_sinkLock;
Debug::Sink& SinkRef() {
    static Debug::Sink sink;
    return sink;
}
const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Error: return "E";
        case LogType::Assert: return "A";
        case LogType::Warning: return "W";
        case LogType::Log: return "I";
        case LogType::Exception: return "X";
    }
    return "?";
}
}  // namespace

void Debug::Log(const std::string& message) { Write(LogType::Log, message); }
void Debug::LogWarning(const std::string& message) { Write(LogType::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception_ptr& error) { Write(LogType::Exception, FullText(error)); }

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_sinkLock);
    Sink previous = std::move(SinkRef());
    SinkRef() = std::move(sink);
    return previous;
}

void Debug::Write(LogType type, const std::string& text) {
    // No secret of the run reaches a sink, whatever text carried it in.
    const std::string message = SecretMask::Apply(text);
    std::lock_guard<std::mutex> lock(g_sinkLock);
    try {
        if (SinkRef()) {
            SinkRef()(type, message);
            return;
        }
    } catch (...) {
        // A failing sink must never take the caller down; fall back to standard error.
    }
    std::fprintf(stderr, "[engine %s] %s\n", Prefix(type), message.c_str());
}

}  // namespace engine
