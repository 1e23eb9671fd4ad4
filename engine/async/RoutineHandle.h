// Names a started frame routine: to stop it (Component::StopRoutine) or to await its end from
// another routine (co_await handle). An empty handle names none. Main thread only.
#pragma once

#include <memory>

namespace engine {
namespace detail {
struct RoutineRecord;
}

class RoutineHandle {
public:
    RoutineHandle() = default;

    explicit operator bool() const { return static_cast<bool>(_record); }
    // Ended, failed or stopped; true for an empty handle.
    bool isDone() const;

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._record == b._record; }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineRecord> record) : _record(std::move(record)) {}
    std::shared_ptr<detail::RoutineRecord> _record;
};

}  // namespace engine
