/*
 * Queues callbacks and runs them from an end-of-frame hook, which the first queued event installs.
 */
#include "engine/render/GL.h"

#include <atomic>
#include <utility>
#include <vector>

#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace engine {

namespace {

struct PendingEvent {
    GL::PluginEventFunc callback;
    int eventId;
};

struct GlState {
    std::vector<PendingEvent> pending;
    bool installed = false;
};

GlState& glState() {
    static GlState state;
    return state;
}

std::atomic<bool> g_renderPhase{false};

void RunPending() {
    std::vector<PendingEvent> batch;
    // Emptying the queue first lets a callback issue another event: it lands in the fresh queue
    // for a later run and leaves this loop's iterators valid.
    batch.swap(glState().pending);
    g_renderPhase = true;
    // Lowers the flag on every way out, including a callback that throws.
    struct PhaseEnd {
        ~PhaseEnd() { g_renderPhase = false; }
    } phaseEnd;
    for (auto& event : batch) event.callback(event.eventId);
}

void Install() {
    if (glState().installed) return;
    glState().installed = true;
    Runtime::AddFrameHook(FramePhase::EndOfFrame, RunPending, true);
    // A reset drops the waiting events without calling them.
    Runtime::resetting().Add([] { glState().pending.clear(); });
}

}  // namespace

void GL::IssuePluginEvent(PluginEventFunc callback, int eventId) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!callback) return;
    Install();
    glState().pending.push_back({std::move(callback), eventId});
}

std::size_t GL::pendingPluginEvents() { return glState().pending.size(); }

bool GL::inRenderThreadPhase() { return g_renderPhase.load(); }

}  // namespace engine
