#include "engine/async/UnhandledRejection.h"

#include <utility>

#include "engine/async/PromiseCore.h"

namespace engine {
namespace {

UnhandledRejection::Handler& CurrentHandler() {
    // Never destroyed: promises held by statics may report while the program exits.
    static auto* handler = new UnhandledRejection::Handler();
    return *handler;
}

}  // namespace

UnhandledRejection::Handler UnhandledRejection::SetHandler(Handler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

bool UnhandledRejection::enabled() { return static_cast<bool>(CurrentHandler()); }

namespace detail {

void ReportUnhandledRejection(const std::exception_ptr& error) noexcept {
    auto& handler = CurrentHandler();
    if (!handler) return;
    try {
        // A copy: the handler may replace itself while it runs.
        UnhandledRejection::Handler call = handler;
        call(error);
    } catch (...) {
    }
}

}  // namespace detail
}  // namespace engine
