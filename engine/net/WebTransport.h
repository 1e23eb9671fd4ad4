// The one libcurl multi handle behind WebRequest and HttpRequest. Pump() moves every transfer on
// without blocking and then, outside any curl callback, reports progress and completions. The first
// Start installs Pump as a persistent input-phase hook of the frame loop, so every report lands on
// the main thread in the frame the bytes arrived, and cancels every transfer on Runtime::Reset.
// Tests without a frame loop may call Pump themselves. Reports may start or cancel transfers.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/net/CurlTransfer.h"

namespace engine {

class WebTransport {
public:
    using Report = std::function<void(CurlTransfer&)>;

    // Takes the transfer on. `onProgress` runs in a pump when new body bytes have arrived;
    // `onDone` runs once, in a later pump, when the transfer has ended (a transfer refused at
    // start ends in the next pump).
    static void Start(std::shared_ptr<CurlTransfer> transfer, Report onDone, Report onProgress = {});
    // Stops the transfer; neither of its reports runs afterwards. Unknown transfers are ignored.
    static void Cancel(const CurlTransfer* transfer);

    static void Pump();
    // Blocks up to `maxMs` until some transfer's socket is ready (for tests, benchmarks and an idle
    // host; never inside a frame).
    static void Wait(int maxMs);
    // Transfers started and not yet reported done.
    static std::size_t activeCount();
    // Cancels every transfer (runtime reset between tests, shutdown).
    static void CancelAll();
    // Cancels every transfer and closes the kept-alive connections (shutdown, before a local
    // server stops: it then need not wait for idle connections to time out).
    static void CloseConnections();
};

}  // namespace engine
