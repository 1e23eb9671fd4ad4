#include "engine/render/GL.h"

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

void RunPending() {
    std::vector<PendingEvent> batch;
    batch.swap(S().pending);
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

}  // namespace engine
