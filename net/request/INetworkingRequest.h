// One request to the maker's API, filled fluently and then performed once. Every setter returns the
// same request. Main thread only: Perform and its callback, and the promises, belong to it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/util/Table.h"
#include "engine/async/Promise.h"
#include "net/request/AuthType.h"
#include "net/request/RequestMethod.h"
#include "net/request/Responce.h"

namespace corvalin {

// Extra request headers, set in this order.
using RequestHeaders = std::vector<std::pair<std::string, std::string>>;

class INetworkingRequest {
public:
    using ResponseCallback = std::function<void(const Responce& reply)>;

    virtual ~INetworkingRequest() = default;

    // Replaces the full address; no base address is added.
    virtual std::shared_ptr<INetworkingRequest> SetPath(const std::string& path) = 0;
    virtual std::shared_ptr<INetworkingRequest> SetRequestMethod(RequestMethod method) = 0;
    // The caller's table itself becomes the parameters (not a copy). Throws
    // engine::ArgumentNullException for a null table.
    virtual std::shared_ptr<INetworkingRequest> SetParams(std::shared_ptr<Table> table) = 0;
    // Adds the pair unless the key is present.
    virtual std::shared_ptr<INetworkingRequest> AddParameter(const std::string& key, TableValue value) = 0;
    // Adds the pair only for a non-empty value and an absent key.
    virtual std::shared_ptr<INetworkingRequest> AddOptionalParameter(const std::string& key,
                                                                     const std::string& value) = 0;
    // Adds the pair only when the condition holds and the key is absent.
    virtual std::shared_ptr<INetworkingRequest> AddConditionalParameter(bool condition, const std::string& key,
                                                                        TableValue value) = 0;
    // Replaces the extra headers; a null table is ignored.
    virtual std::shared_ptr<INetworkingRequest> SetHeaders(std::shared_ptr<const RequestHeaders> headers) = 0;
    virtual std::shared_ptr<INetworkingRequest> SetAuthType(AuthType type) = 0;

    // Sends the request; the callback (may be empty) gets the reply on the main thread, once, in a
    // later frame, never inside this call (the offline reply comes in the next frame). Never called
    // if the executor's object is destroyed first. Throws engine::ArgumentOutOfRangeException for a
    // method outside RequestMethod.
    virtual void Perform(ResponseCallback callback) = 0;
    // Resolved with the reply when Responce::Check passes, else rejected with its
    // RequestExecutionException.
    virtual engine::Promise<Responce> PerformChecked() = 0;
    // Resolved with whatever reply arrives, the offline reply included; never rejected.
    virtual engine::Promise<Responce> PerformUnchecked() = 0;
};

}  // namespace corvalin
