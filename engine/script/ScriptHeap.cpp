#include "engine/script/ScriptHeap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "duktape.h"

namespace engine {

using Clock = std::chrono::steady_clock;

// Everything the allocator and the time check need, reached through the heap's user data.
struct ScriptHeap::State {
    ScriptLimits limits;
    std::size_t used = 0;
    bool memoryExceeded = false;
    bool timeExceeded = false;
    bool running = false;
    Clock::time_point deadline = Clock::time_point::max();
    // Set by a failing host method: the run is over and the script may not go on.
    bool hostStopped = false;
    std::string hostFailure;
    std::uint32_t nextId = 1;
    std::map<std::uint32_t, HostMethod> methods;

    bool Stopping() {
        if (hostStopped || memoryExceeded || timeExceeded) return true;
        if (running && Clock::now() >= deadline) timeExceeded = true;
        return timeExceeded;
    }
};

}  // namespace engine

// Called by the interpreter every few thousand instructions; a true result raises an error in the
// script, and keeps raising it until the script has left every try/catch.
int corvalin_duk_exec_timeout_check(void* udata) {
    return udata && static_cast<engine::ScriptHeap::State*>(udata)->Stopping() ? 1 : 0;
}

namespace engine {
namespace {

// Every block carries its size in front of it, so frees and reallocations can be counted.
constexpr std::size_t HEADER = alignof(std::max_align_t);

// Whether `growth` more bytes may be taken. Past the limit the run is marked to end at the next
// check, but allocations go on from a reserve of an eighth of the limit: refusing them all would
// make the interpreter collect garbage after every refusal, which a script that swallows its errors
// turns into seconds of work before the check comes.
bool Admit(ScriptHeap::State& state, std::size_t growth) {
    std::size_t limit = state.limits.memoryLimitBytes;
    if (state.used + growth <= limit) return true;
    state.memoryExceeded = true;
    return state.used + growth <= limit + limit / 8;
}

void* Alloc(void* udata, duk_size_t size) {
    auto* state = static_cast<ScriptHeap::State*>(udata);
    if (size == 0) return nullptr;
    if (!Admit(*state, size)) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + HEADER));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    state->used += size;
    return block + HEADER;
}

void Free(void* udata, void* ptr) {
    if (!ptr) return;
    auto* state = static_cast<ScriptHeap::State*>(udata);
    unsigned char* block = static_cast<unsigned char*>(ptr) - HEADER;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    state->used -= size;
    std::free(block);
}

void* Realloc(void* udata, void* ptr, duk_size_t size) {
    if (!ptr) return Alloc(udata, size);
    if (size == 0) {
        Free(udata, ptr);
        return nullptr;
    }
    auto* state = static_cast<ScriptHeap::State*>(udata);
    unsigned char* block = static_cast<unsigned char*>(ptr) - HEADER;
    std::size_t old = 0;
    std::memcpy(&old, block, sizeof old);
    if (size > old && !Admit(*state, size - old)) return nullptr;
    auto* grown = static_cast<unsigned char*>(std::realloc(block, size + HEADER));
    if (!grown) return nullptr;
    std::memcpy(grown, &size, sizeof size);
    state->used = state->used - old + size;
    return grown + HEADER;
}

// Reached only through a bug of ours (an interpreter call outside a protected call).
void Fatal(void*, const char* message) {
    std::fprintf(stderr, "script interpreter: fatal error: %s\n", message ? message : "(none)");
    std::abort();
}

constexpr const char* REFS_KEY = "\xff" "corvalinRefs";
constexpr const char* METHOD_ID_KEY = "\xff" "corvalinMethod";
constexpr const char* STATE_KEY = "\xff" "corvalinState";

// The globals that are not ECMAScript built-ins: duktape's own object and its extras.
constexpr const char* EXTRA_GLOBALS[] = {"Duktape", "CBOR", "TextEncoder", "TextDecoder", "performance"};

// Runs `body` as a protected call over the top `nargs` values of the stack. On success the value
// the body left on top stays when `keepResult`; on failure the error is left on top and false
// returned.
template <typename Body>
bool Protected(duk_context* ctx, duk_idx_t nargs, bool keepResult, Body&& body) {
    using B = std::remove_reference_t<Body>;
    auto trampoline = [](duk_context* c, void* udata) -> duk_ret_t {
        (*static_cast<B*>(udata))(c);
        return duk_get_top(c) > 0 ? 1 : 0;
    };
    if (duk_safe_call(ctx, trampoline, &body, nargs, 1) != DUK_EXEC_SUCCESS) return false;
    if (!keepResult) duk_pop(ctx);
    return true;
}

// The message and line of the error value at the top of the stack (popped).
std::pair<std::string, int> TakeError(duk_context* ctx) {
    std::string message;
    int line = 0;
    if (duk_is_error(ctx, -1)) {
        if (duk_get_prop_string(ctx, -1, "message")) message = duk_safe_to_string(ctx, -1);
        duk_pop(ctx);
        if (duk_get_prop_string(ctx, -1, "lineNumber") && duk_is_number(ctx, -1)) line = duk_get_int(ctx, -1);
        duk_pop(ctx);
        // Compile errors end their message with the line they name, which the caller shows itself.
        std::string suffix = " (line " + std::to_string(line) + ")";
        if (message.size() > suffix.size() && message.compare(message.size() - suffix.size(), suffix.size(), suffix) == 0) {
            message.erase(message.size() - suffix.size());
        }
    } else {
        message = duk_safe_to_string(ctx, -1);
    }
    duk_pop(ctx);
    return {message, line};
}

ScriptHeap::State& StateOf(duk_context* ctx) {
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, STATE_KEY);
    auto* state = static_cast<ScriptHeap::State*>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    return *state;
}

HostArgument ReadArgument(duk_context* ctx) {
    HostArgument argument;
    argument.isNullOrUndefined = duk_is_null_or_undefined(ctx, 0);
    argument.isObject = duk_is_object(ctx, 0);
    duk_dup(ctx, 0);
    argument.text = duk_safe_to_string(ctx, -1);
    duk_pop(ctx);
    if (argument.isObject) {
        duk_push_string(ctx, "name");
        duk_get_prop_desc(ctx, 0, 0);
        argument.hasOwnName = !duk_is_undefined(ctx, -1);
        duk_pop(ctx);
    }
    duk_dup(ctx, 0);
    duk_json_encode(ctx, -1);
    if (duk_is_string(ctx, -1)) {
        duk_size_t length = 0;
        const char* text = duk_get_lstring(ctx, -1, &length);
        argument.json = std::string(text, length);
    }
    duk_pop(ctx);
    return argument;
}

// The native function behind every host method. Its C++ work runs inside a try, so nothing with a
// destructor is pending when it raises the interpreter's error.
duk_ret_t HostCall(duk_context* ctx) {
    ScriptHeap::State& state = StateOf(ctx);
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, METHOD_ID_KEY);
    auto id = static_cast<std::uint32_t>(duk_get_uint(ctx, -1));
    duk_pop_2(ctx);
    auto found = state.methods.find(id);
    if (found == state.methods.end()) {
        return duk_error(ctx, DUK_ERR_TYPE_ERROR, "host object is no longer available");
    }
    duk_set_top(ctx, 1);
    HostArgument argument = ReadArgument(ctx);
    std::optional<std::string> reply;
    bool failed = false;
    try {
        reply = found->second(argument);
    } catch (const Exception& error) {
        failed = true;
        state.hostFailure = error.Message();
    } catch (const std::exception& error) {
        failed = true;
        state.hostFailure = error.what();
    }
    if (!failed && reply) {
        duk_push_lstring(ctx, reply->data(), reply->size());
        if (Protected(ctx, 1, true, [](duk_context* c) { duk_json_decode(c, -1); })) return 1;
        failed = true;
        state.hostFailure = TakeError(ctx).first;
    }
    if (failed) {
        state.hostStopped = true;
        return duk_error(ctx, DUK_ERR_ERROR, "%s", state.hostFailure.c_str());
    }
    duk_push_null(ctx);
    return 1;
}

}  // namespace

ScriptHeap::ScriptHeap(ScriptLimits limits) : _state(std::make_unique<State>()) {
    _state->limits = limits;
    _ctx = duk_create_heap(Alloc, Realloc, Free, _state.get(), Fatal);
    if (!_ctx) throw InvalidOperationException("The script interpreter could not be created.");
    bool ready = Protected(_ctx, 0, false, [this](duk_context* ctx) {
        duk_push_global_stash(ctx);
        duk_push_pointer(ctx, _state.get());
        duk_put_prop_string(ctx, -2, STATE_KEY);
        duk_push_object(ctx);
        duk_put_prop_string(ctx, -2, REFS_KEY);
        duk_pop(ctx);
        duk_push_global_object(ctx);
        for (const char* name : EXTRA_GLOBALS) duk_del_prop_string(ctx, -1, name);
        duk_pop(ctx);
    });
    if (!ready) {
        duk_destroy_heap(_ctx);
        throw InvalidOperationException("The script interpreter could not be set up.");
    }
}

ScriptHeap::~ScriptHeap() {
    if (_ctx) duk_destroy_heap(_ctx);
}

ScriptHeap::RunScope::RunScope(ScriptHeap& heap, const ScriptLimits& limits) : _heap(heap) {
    State& state = *heap._state;
    state.limits = limits;
    state.running = true;
    state.hostStopped = false;
    state.hostFailure.clear();
    auto budget = std::chrono::duration<double>(std::max(0.0, state.limits.timeLimitSeconds));
    state.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(budget);
}

ScriptHeap::RunScope::~RunScope() {
    State& state = *_heap._state;
    state.running = false;
    state.deadline = Clock::time_point::max();
    state.hostStopped = false;
    state.methods.clear();
}

namespace {

// The failure of a protected call that just failed, with the error value on top of the stack.
// A stopped run's failure, also when the script caught the error and ended before the next check.
void ThrowIfStopped(ScriptHeap::State& state) {
    if (state.memoryExceeded) throw ScriptException(ScriptFailureKind::MemoryLimit, "Script memory limit exceeded");
    if (state.timeExceeded) throw ScriptException(ScriptFailureKind::TimeLimit, "Script time limit exceeded");
    if (state.hostStopped) throw ScriptException(ScriptFailureKind::Host, state.hostFailure);
}

[[noreturn]] void ThrowFailure(duk_context* ctx, ScriptHeap::State& state) {
    auto [message, line] = TakeError(ctx);
    ThrowIfStopped(state);
    throw ScriptException(ScriptFailureKind::Script, message, line);
}

}  // namespace

void ScriptHeap::Eval(const std::string& source) {
    duk_push_lstring(_ctx, source.data(), source.size());
    duk_push_string(_ctx, "script");
    if (!Protected(_ctx, 2, false, [](duk_context* ctx) {
            duk_compile(ctx, 0);
            duk_call(ctx, 0);
        })) {
        ThrowFailure(_ctx, *_state);
    }
    ThrowIfStopped(*_state);
}

std::optional<std::string> ScriptHeap::CallGlobal(const std::string& name, const Object& argument) {
    if (argument._heap != this) throw ArgumentException("The argument belongs to another interpreter.");
    std::optional<std::string> result;
    std::uint32_t id = argument._id;
    if (!Protected(_ctx, 0, false, [&](duk_context* ctx) {
            duk_get_global_lstring(ctx, name.data(), name.size());
            duk_push_global_stash(ctx);
            duk_get_prop_string(ctx, -1, REFS_KEY);
            duk_get_prop_index(ctx, -1, id);
            duk_remove(ctx, -2);
            duk_remove(ctx, -2);
            duk_call(ctx, 1);
            duk_json_encode(ctx, -1);
            if (duk_is_string(ctx, -1)) {
                duk_size_t length = 0;
                const char* text = duk_get_lstring(ctx, -1, &length);
                result = std::string(text, length);
            }
        })) {
        ThrowFailure(_ctx, *_state);
    }
    ThrowIfStopped(*_state);
    return result;
}

ScriptHeap::Object ScriptHeap::NewObject() {
    std::uint32_t id = _state->nextId++;
    if (!Protected(_ctx, 0, false, [id](duk_context* ctx) {
            duk_push_global_stash(ctx);
            duk_get_prop_string(ctx, -1, REFS_KEY);
            duk_push_object(ctx);
            duk_put_prop_index(ctx, -2, id);
        })) {
        ThrowFailure(_ctx, *_state);
    }
    return Object(this, id);
}

void ScriptHeap::SetMemberFromJson(const Object& object, const std::string& name, const std::string& jsonText) {
    if (object._heap != this) throw ArgumentException("The object belongs to another interpreter.");
    std::uint32_t id = object._id;
    if (!Protected(_ctx, 0, false, [&](duk_context* ctx) {
            duk_push_global_stash(ctx);
            duk_get_prop_string(ctx, -1, REFS_KEY);
            duk_get_prop_index(ctx, -1, id);
            duk_push_lstring(ctx, jsonText.data(), jsonText.size());
            duk_json_decode(ctx, -1);
            duk_put_prop_lstring(ctx, -2, name.data(), name.size());
        })) {
        ThrowFailure(_ctx, *_state);
    }
}

void ScriptHeap::SetHostObject(const std::string& objectName, const std::string& methodName, HostMethod method) {
    if (!_state->running) _state->methods.clear();
    std::uint32_t id = _state->nextId++;
    _state->methods[id] = std::move(method);
    if (!Protected(_ctx, 0, false, [&](duk_context* ctx) {
            duk_push_object(ctx);
            duk_push_c_function(ctx, HostCall, DUK_VARARGS);
            duk_push_uint(ctx, id);
            duk_put_prop_string(ctx, -2, METHOD_ID_KEY);
            duk_put_prop_lstring(ctx, -2, methodName.data(), methodName.size());
            duk_put_global_lstring(ctx, objectName.data(), objectName.size());
        })) {
        _state->methods.erase(id);
        ThrowFailure(_ctx, *_state);
    }
}

bool ScriptHeap::broken() const { return _state->memoryExceeded || _state->timeExceeded; }

std::chrono::milliseconds ScriptHeap::TimeLeft() const {
    if (!_state->running) return std::chrono::milliseconds::max();
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(_state->deadline - Clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

std::size_t ScriptHeap::bytesInUse() const { return _state->used; }

const ScriptLimits& ScriptHeap::limits() const { return _state->limits; }

ScriptHeap::Object::Object(Object&& other) noexcept : _heap(other._heap), _id(other._id) { other._heap = nullptr; }

ScriptHeap::Object& ScriptHeap::Object::operator=(Object&& other) noexcept {
    if (this != &other) {
        Release();
        _heap = other._heap;
        _id = other._id;
        other._heap = nullptr;
    }
    return *this;
}

ScriptHeap::Object::~Object() { Release(); }

void ScriptHeap::Object::Release() {
    if (!_heap) return;
    std::uint32_t id = _id;
    // Nothing here can fail but an allocation of the interpreter, which a protected call absorbs.
    Protected(_heap->_ctx, 0, false, [id](duk_context* ctx) {
        duk_push_global_stash(ctx);
        duk_get_prop_string(ctx, -1, REFS_KEY);
        duk_del_prop_index(ctx, -1, id);
    });
    _heap = nullptr;
}

}  // namespace engine
