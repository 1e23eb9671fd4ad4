// One JavaScript interpreter (a duktape heap) behind a thin face: run source text as global code,
// call a global function with one argument and get its result as JSON text, build objects from
// JSON texts, and publish host objects whose one method calls back into C++.
//
// Safety: a heap has only the ECMAScript built-ins and the host objects given to it (duktape's own
// "Duktape" object and its other extras are removed), so a script reaches no file, no network and
// no clock of its own. Every allocation is counted against the memory limit; a run (RunScope) has a
// time limit, checked every few thousand instructions. Reaching either, or a host method failing,
// ends the run: the check keeps raising an error until the script has left every try/catch, so a
// script cannot swallow it. A heap that hit a limit is `broken()` and should be thrown away.
//
// Thread: one heap belongs to one thread at a time (the pool hands heaps between worker tasks);
// calls on it never overlap.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/kernel/Exceptions.h"

struct duk_hthread;

namespace engine {

struct ScriptLimits {
    double timeLimitSeconds = 10.0;                  // per run
    // Per heap, everything the heap allocates; reaching it ends the run (a reserve of an eighth more
    // lets the run reach its end without a storm of refused allocations).
    std::size_t memoryLimitBytes = 32u * 1024 * 1024;
};

enum class ScriptFailureKind {
    Script,       // a syntax error or an error thrown and not caught in the script
    Host,         // a host method failed; the message is its failure's alone
    TimeLimit,    // the run's time limit ran out
    MemoryLimit,  // the heap's memory limit was reached
};

// The failure of a script call. `Line()` is the script line the error names (0 when it names none).
class ScriptException : public Exception {
public:
    ScriptException(ScriptFailureKind kind, std::string message, int line = 0)
        : Exception(std::move(message)), _kind(kind), _line(line) {}
    std::string TypeName() const override { return "Engine.ScriptException"; }
    ScriptFailureKind Kind() const { return _kind; }
    int Line() const { return _line; }

private:
    ScriptFailureKind _kind;
    int _line;
};

// What a host method is called with: its one argument, read once.
struct HostArgument {
    bool isNullOrUndefined = false;
    bool isObject = false;
    bool hasOwnName = false;          // an own property "name" (of any value)
    std::optional<std::string> json;  // JSON.stringify of it; nothing when that gives nothing
    std::string text;                 // String(argument), for messages
};

// A host method returns JSON text, parsed and handed to the script, or nothing for null. A throw
// ends the run with a ScriptFailureKind::Host failure carrying the exception's message.
using HostMethod = std::function<std::optional<std::string>(const HostArgument& argument)>;

class ScriptHeap {
public:
    // Throws engine::InvalidOperationException when the interpreter cannot be made.
    explicit ScriptHeap(ScriptLimits limits = {});
    ~ScriptHeap();
    ScriptHeap(const ScriptHeap&) = delete;
    ScriptHeap& operator=(const ScriptHeap&) = delete;

    // An object of this heap, kept alive while the handle lives. Belongs to its heap's thread.
    class Object {
    public:
        Object() = default;
        Object(Object&& other) noexcept;
        Object& operator=(Object&& other) noexcept;
        ~Object();
        bool valid() const { return _heap != nullptr; }

    private:
        friend class ScriptHeap;
        Object(ScriptHeap* heap, std::uint32_t id) : _heap(heap), _id(id) {}
        void Release();
        ScriptHeap* _heap = nullptr;
        std::uint32_t _id = 0;
    };

    // One run: takes `limits` (the memory limit stays in force after the run) and starts the time
    // limit on construction; on destruction ends the run, drops the host objects' methods (a
    // script that kept a reference gets an error from them later) and clears a host stop.
    class RunScope {
    public:
        RunScope(ScriptHeap& heap, const ScriptLimits& limits);
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        ScriptHeap& _heap;
    };

    // Runs `source` as global code (its declarations become globals). Throws ScriptException.
    void Eval(const std::string& source);
    // Calls the global function `name` with `argument`; its return value as JSON text, or nothing
    // when JSON.stringify gives nothing (undefined, a function). Throws ScriptException.
    std::optional<std::string> CallGlobal(const std::string& name, const Object& argument);

    // A new empty object.
    Object NewObject();
    // object[name] = JSON.parse(jsonText); a text that is not JSON throws ScriptException (Script).
    void SetMemberFromJson(const Object& object, const std::string& name, const std::string& jsonText);

    // Sets the global `objectName` to a new object whose method `methodName` calls `method`. The
    // method is dropped at the end of the current run (or at the next SetHostObject outside one).
    void SetHostObject(const std::string& objectName, const std::string& methodName, HostMethod method);

    // True once a time or memory limit was reached: the heap should not run again.
    bool broken() const;
    // The time left of the current run (zero once it ran out; the largest value outside a run).
    std::chrono::milliseconds TimeLeft() const;
    std::size_t bytesInUse() const;
    const ScriptLimits& limits() const;

    struct State;

private:
    duk_hthread* _ctx = nullptr;
    std::unique_ptr<State> _state;
    friend struct State;
};

}  // namespace engine
