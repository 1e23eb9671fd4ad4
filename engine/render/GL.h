// Render-thread plug-in events. Main thread only.
//
// Native plug-ins (the external-texture pool of the Java side) ask to run work on the render thread
// once per frame. On this machine the render thread's turn is the end of the frame on the main
// thread: each event issued during a frame runs once, in issue order, in the frame's end-of-frame
// phase (an event issued outside a frame runs at the end of the next one).
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class GL {
public:
    using PluginEventFunc = std::function<void(int eventId)>;

    // An empty callback is ignored.
    static void IssuePluginEvent(PluginEventFunc callback, int eventId);
    // Events waiting for the end of the frame.
    static std::size_t pendingPluginEvents();
    // True while the issued events run: the render thread's turn. Any thread.
    static bool inRenderThreadPhase();
};

}  // namespace engine
