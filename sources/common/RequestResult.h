// One report of a source bridge: the status and, only when Complete, the list (null otherwise).
// Immutable. Any thread: a plain value; bridges report on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "sources/common/RequestStatus.h"

namespace corvalin {

template <typename T>
class RequestResult {
public:
    using List = std::vector<std::shared_ptr<T>>;

    RequestResult(RequestStatus status, std::shared_ptr<const List> resultList)
        : _status(status), _resultList(std::move(resultList)) {}

    static RequestResult Loading() { return {RequestStatus::Loading, nullptr}; }
    static RequestResult Failed() { return {RequestStatus::Failed, nullptr}; }
    static RequestResult Complete(List list) {
        return {RequestStatus::Complete, std::make_shared<const List>(std::move(list))};
    }

    RequestStatus status() const { return _status; }
    // The items are shared with every other holder; the list itself is not changed after the report.
    const std::shared_ptr<const List>& resultList() const { return _resultList; }

private:
    RequestStatus _status;
    std::shared_ptr<const List> _resultList;
};

// The callback every bridge operation reports through; it may be empty.
template <typename T>
using RequestCallback = std::function<void(const RequestResult<T>&)>;

}  // namespace corvalin
