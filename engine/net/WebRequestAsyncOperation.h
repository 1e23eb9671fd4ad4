// The operation that WebRequest::SendWebRequest returns: done when the request is done, progress is
// the download progress. Holds its request, so keeping the operation keeps the request. Main thread.
#pragma once

#include <memory>

#include "engine/kernel/AsyncOperation.h"

namespace engine {

class WebRequest;

class WebRequestAsyncOperation : public AsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : _request(std::move(request)) {}
    const std::shared_ptr<WebRequest>& webRequest() const { return _request; }

private:
    std::shared_ptr<WebRequest> _request;
};

}  // namespace engine
