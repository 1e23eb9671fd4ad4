// The one request implementation: holds what the caller fills in and, when performed, sends it by a
// routine on the executor through the engine's web requests.
//
// Sending (the routine's first step runs inside Perform): the parameters go into the query string
// for GET and HEAD, into a JSON body for POST, and nowhere for PUT and DELETE (callers put a query
// into the path); the client headers, the extra headers and, for AuthType::Token, the bearer token
// follow. While the app works offline or the connectivity check fails (or the transfer cannot
// start) nothing is sent and the callback gets Responce::Offline() in the next frame's routine step. There is no retry, no time-out of its own and
// no cache. Logged addresses never show the value of an "access_token" parameter; bodies, tokens and
// header values are never logged.
//
// Main thread only. The creator is read for the token inside Perform only; the routine keeps
// nothing of this object.
#pragma once

#include <memory>
#include <string>

#include "core/async/IRoutineExecutorService.h"
#include "core/config/IConfiguration.h"
#include "engine/async/Routine.h"
#include "engine/net/WebRequest.h"
#include "net/login/ILoginManager.h"
#include "net/request/INetworkingRequest.h"

namespace corvalin {

class NetworkingRequest2 final : public INetworkingRequest,
                                 public std::enable_shared_from_this<NetworkingRequest2> {
public:
    static constexpr const char* TAG = "NetworkingRequest2";

    // `creator` supplies the session token and must outlive every Perform call.
    NetworkingRequest2(std::string path, RequestMethod method, std::shared_ptr<IRoutineExecutorService> executor,
                       const ILoginManager* creator, std::shared_ptr<IConfiguration> configuration);

    std::shared_ptr<INetworkingRequest> SetPath(const std::string& path) override;
    std::shared_ptr<INetworkingRequest> SetRequestMethod(RequestMethod method) override;
    std::shared_ptr<INetworkingRequest> SetParams(std::shared_ptr<Table> table) override;
    std::shared_ptr<INetworkingRequest> AddParameter(const std::string& key, TableValue value) override;
    std::shared_ptr<INetworkingRequest> AddOptionalParameter(const std::string& key, const std::string& value) override;
    std::shared_ptr<INetworkingRequest> AddConditionalParameter(bool condition, const std::string& key,
                                                                TableValue value) override;
    std::shared_ptr<INetworkingRequest> SetHeaders(std::shared_ptr<const RequestHeaders> headers) override;
    std::shared_ptr<INetworkingRequest> SetAuthType(AuthType type) override;

    void Perform(ResponseCallback callback) override;
    engine::Promise<Responce> PerformChecked() override;
    engine::Promise<Responce> PerformUnchecked() override;

    const std::string& path() const { return _path; }
    RequestMethod method() const { return _method; }
    AuthType authType() const { return _authType; }
    const std::shared_ptr<Table>& params() const { return _params; }

    // "?k=v&k2=v2" for the table (empty for an empty table), keys and values percent-encoded as
    // query components; numbers in invariant text, other non-text values empty, double quotes
    // removed from an "access_token" value. `redactAccessToken` leaves that value out entirely
    // (for log lines).
    static std::string QueryString(const Table& params, bool redactAccessToken = false);

private:
    std::shared_ptr<INetworkingRequest> Self() { return shared_from_this(); }
    // Steps up to the headers: the engine request, ready to send.
    std::shared_ptr<engine::WebRequest> CreateTransfer(RequestMethod method, const std::string& path,
                                                       const Table& params, const RequestHeaders& headers) const;
    static engine::Routine SendRoutine(std::shared_ptr<engine::WebRequest> transfer, ResponseCallback callback);

    std::string _path;
    RequestMethod _method;
    AuthType _authType = AuthType::None;
    std::shared_ptr<Table> _params = std::make_shared<Table>();
    RequestHeaders _headers;
    std::shared_ptr<IRoutineExecutorService> _executor;
    const ILoginManager* _creator;
    std::shared_ptr<IConfiguration> _configuration;
};

}  // namespace corvalin
