// Small factories: key-value pairs and tracing wrappers of actions and functions, whose calls write
// debug lines under the tag "TRACE " + tag, and undo commands for CommandManager. Wrappers run on the
// caller's thread; AppLog takes any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/async/AppLog.h"
#include "core/util/BasicCommand.h"
#include "core/util/TextOf.h"

namespace corvalin {

class Make {
public:
    template <typename K, typename V>
    static std::pair<K, V> Pair(K key, V value) {
        return std::pair<K, V>(std::move(key), std::move(value));
    }

    // A command over `context` (copied in); either action may be empty.
    template <typename TContext>
    static std::shared_ptr<BasicCommand<TContext>> Command(TContext context,
                                                           typename BasicCommand<TContext>::Action doAction,
                                                           typename BasicCommand<TContext>::Action undoAction) {
        return std::make_shared<BasicCommand<TContext>>(std::move(context), std::move(doAction),
                                                        std::move(undoAction));
    }

    // An action of the same arguments that first writes "input: ..." and then calls the action, if
    // present.
    template <typename... Args>
    static std::function<void(Args...)> Traced(const std::string& tag, std::function<void(Args...)> action) {
        static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "traced actions take 1 to 4 arguments");
        return [traceTag = "TRACE " + tag, action = std::move(action)](Args... args) {
            AppLog::d(traceTag, InputText(args...));
            if (action) action(args...);
        };
    }

    // A function of the same arguments that writes "input: ...", calls the function, writes
    // "result: ..." and returns the result.
    template <typename R, typename... Args>
        requires(!std::is_void_v<R>)
    static std::function<R(Args...)> Traced(const std::string& tag, std::function<R(Args...)> function) {
        static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "traced functions take 1 to 4 arguments");
        return [traceTag = "TRACE " + tag, function = std::move(function)](Args... args) -> R {
            AppLog::d(traceTag, InputText(args...));
            R result = function(args...);
            AppLog::d(traceTag, "result: " + TextOf(result));
            return result;
        };
    }

private:
    template <typename First, typename... Rest>
    static std::string InputText(const First& first, const Rest&... rest) {
        if constexpr (sizeof...(Rest) == 0) {
            return "input: " + TextOf(first);
        } else {
            std::string text = "input: (" + TextOf(first);
            ((text += ", " + TextOf(rest)), ...);
            return text + ")";
        }
    }
};

}  // namespace corvalin
