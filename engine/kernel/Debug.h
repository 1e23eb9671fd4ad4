// The engine's own log (the platform console): component exceptions caught by the frame loop,
// engine warnings. The host decides where lines go by installing a sink; the default writes to
// standard error. Every line is passed through SecretMask first, so no secret of the run reaches a
// sink. Any thread: the sink is called under a lock and must not call back into Debug.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

class Debug {
public:
    using Sink = std::function<void(LogType, const std::string&)>;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    // Logs the error's full text.
    static void LogException(const std::exception_ptr& error);

    // Replaces the sink; an empty function restores the default. Returns the previous sink.
    static Sink SetSink(Sink sink);

private:
    static void Write(LogType type, const std::string& text);
};

}  // namespace engine
