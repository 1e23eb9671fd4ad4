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

struct State {
    std::vector<PendingEvent> pending;
    bool installed = false;
};

State& S() {
    static State state;
    return state;
}

std::atomic<bool> g_renderPhase{false};

void RunPending() {
    std::vector<PendingEvent> batch;
    batch.swap(S().pending);
    g_renderPhase = true;
    struct PhaseEnd {
        ~PhaseEnd() { g_renderPhase = false; }
    } phaseEnd;
    for (auto& event : batch) event.callback(event.eventId);
}

void Install() {
    if (S().installed) return;
    S().installed = true;
    Runtime::AddFrameHook(FramePhase::EndOfFrame, RunPending, true);
    Runtime::resetting().Add([] { S().pending.clear(); });
}

}  // namespace

void GL::IssuePluginEvent(PluginEventFunc callback, int eventId) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!callback) return;
    Install();
    S().pending.push_back({std::move(callback), eventId});
}

std::size_t GL::pendingPluginEvents() { return S().pending.size(); }

bool GL::inRenderThreadPhase() { return g_renderPhase.load(); }

}  // namespace engine
