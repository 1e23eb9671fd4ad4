/*
 * Collects the parts of one API request, turns them into an engine transfer and delivers the
 * reply. Perform hands the executor a function that first lets CreateTransfer build the address,
 * body and headers, then lets SendRoutine start the transfer, wait and call back. The two promise
 * variants wrap Perform with a callback that settles the promise. The parameter table may be the
 * caller's own, so changes made on either side show up in both until the transfer is built.
 */
#include "net/request/NetworkingRequest2.h"

#include <algorithm>
#include <cctype>
#include <variant>

#include "core/async/AppLog.h"
#include "core/startup/AppState.h"
#include "core/util/Tools.h"
#include "net/request/PercentEncoding.h"
#include "net/request/RequestExecutionException.h"
#include "engine/json/JSONNode.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/async/RoutineWaits.h"

namespace corvalin {
namespace {

constexpr const char* ACCESS_TOKEN = "access_token";
constexpr const char* JSON_CONTENT = "application/json";

// std::remove only shifts the kept characters forward; erase then cuts off the leftover tail. A
// token that arrives wrapped in double quotes comes out bare.
std::string WithoutQuotes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

// Text of a query value: texts as they are, numbers in invariant form, anything else empty.
struct QueryValueVisitor {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const VerbatimText& text) const { return text.text; }
    std::string operator()(std::int32_t number) const { return std::to_string(number); }
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(float number) const { return engine::JSONNode::NumberText(number); }
    std::string operator()(double number) const { return engine::JSONNode::NumberText(number); }
    // std::visit needs a match for every alternative, and this takes the rest. An exact template
    // match beats a numeric promotion, so a bool would land here and give empty text, not "1".
    template <typename Other>
    std::string operator()(const Other&) const {
        return {};
    }
};

std::string QueryValueText(const TableValue& value) { return std::visit(QueryValueVisitor{}, value); }

void SetClientHeaders(engine::WebRequest& transfer, IConfiguration& configuration) {
    transfer.SetRequestHeader("x-client-platform", configuration.ClientPlatformHeader());
    transfer.SetRequestHeader("x-client-version", configuration.ClientVersionNameHeader());
    transfer.SetRequestHeader("Content-Type", JSON_CONTENT);
}

// The send wait's start: false (the send failed) when offline, not connected, or the transfer
// cannot start.
std::shared_ptr<engine::WebRequestAsyncOperation> StartSend(engine::WebRequest& transfer) {
    // An exception from the checks or from the send is logged and becomes null, so SendRoutine has
    // a single failure branch and still reaches its callback.
    try {
        if (AppState::WorkOffline() || !AppState::CheckConnectivityImmediate()) return nullptr;
        return transfer.SendWebRequest();
    } catch (...) {
        AppLog::e(NetworkingRequest2::TAG, engine::Message(std::current_exception()));
        return nullptr;
    }
}

Responce ReplyOf(const engine::WebRequest& transfer) {
    std::string text = transfer.downloadHandler() ? transfer.downloadHandler()->text() : std::string();
    // Text that is empty or not valid JSON does not fail the reply: the node is then a default one
    // and the raw text is still handed on. Parsing has to come before the text is moved away
    // below.
    engine::JSONNode json = engine::JSONNode::TryParse(text).value_or(engine::JSONNode());
    return Responce(std::move(json), std::move(text), transfer.responseCode(), transfer.error(),
                    transfer.GetResponseHeaders());
}

}  // namespace

std::string RequestMethodName(RequestMethod method) {
    switch (method) {
        case RequestMethod::GET: return "GET";
        case RequestMethod::POST: return "POST";
        case RequestMethod::PUT: return "PUT";
        case RequestMethod::DELETE: return "DELETE";
        case RequestMethod::HEAD: return "HEAD";
    }
    // Reached only by a value cast into the enum from outside the names above. Leaving out a
    // default case lets the compiler warn when a new method is not handled.
    throw engine::ArgumentOutOfRangeException("method");
}

NetworkingRequest2::NetworkingRequest2(std::string path, RequestMethod method,
                                       std::shared_ptr<IRoutineExecutorService> executor,
                                       const ILoginManager* creator, std::shared_ptr<IConfiguration> configuration)
    : _path(std::move(path)),
      _method(method),
      _executor(std::move(executor)),
      _creator(creator),
      _configuration(std::move(configuration)) {
    ENGINE_ASSERT(_executor && _configuration, "a request needs its executor and configuration");
}

std::shared_ptr<INetworkingRequest> NetworkingRequest2::SetPath(const std::string& path) {
    _path = path;
    return Self();
}

std::shared_ptr<INetworkingRequest> NetworkingRequest2::SetRequestMethod(RequestMethod method) {
    _method = method;
    return Self();
}

std::shared_ptr<INetworkingRequest> NetworkingRequest2::SetParams(std::shared_ptr<Table> table) {
    if (!table) throw engine::ArgumentNullException("table");
    _params = std::move(table);
    return Self();
}

std::shared_ptr<INetworkingRequest> NetworkingRequest2::AddParameter(const std::string& key, TableValue value) {
    // The first value wins: adding "page" as 1 and then as 2 keeps 1. After SetParams this writes
    // into the caller's table.
    if (!_params->Contains(key)) _params->values.emplace(key, std::move(value));
    return Self();
}

std::shared_ptr<INetworkingRequest> NetworkingRequest2::AddOptionalParameter(const std::string& key,
                                                                             const std::string& value) {
    if (!value.empty()) AddParameter(key, value);
    return Self();
}

std::shared_ptr<INetworkingRequest> NetworkingRequest2::AddConditionalParameter(bool condition, const std::string& key,
                                                                                TableValue value) {
    if (condition) AddParameter(key, std::move(value));
    return Self();
}

std::shared_ptr<INetworkingRequest> NetworkingRequest2::SetHeaders(std::shared_ptr<const RequestHeaders> headers) {
    // The headers are copied, unlike the parameter table, so later changes to the caller's list
    // have no effect here.
    if (headers) _headers = *headers;
    return Self();
}

std::shared_ptr<INetworkingRequest> NetworkingRequest2::SetAuthType(AuthType type) {
    _authType = type;
    return Self();
}

std::string NetworkingRequest2::QueryString(const Table& params, bool redactAccessToken) {
    std::string query;
    query.reserve(256);
    for (const auto& [key, value] : params.values) {
        // The text is empty only before the first pair, which gets "?"; later pairs get "&". For a
        // = 1 and b = "x y", visited in that order, the result is "?a=1&b=x%20y".
        query.push_back(query.empty() ? '?' : '&');
        Networking::PercentEncoding::AppendQueryComponent(query, key);
        query.push_back('=');
        if (key == ACCESS_TOKEN) {
            // In the redacted form the key and "=" stay and only the value is dropped, so a log
            // line still shows that a token was sent.
            if (!redactAccessToken) Networking::PercentEncoding::AppendQueryComponent(query, WithoutQuotes(QueryValueText(value)));
        } else {
            Networking::PercentEncoding::AppendQueryComponent(query, QueryValueText(value));
        }
    }
    return query;
}

void NetworkingRequest2::Perform(ResponseCallback callback) {
    ENGINE_ASSERT_MAIN_THREAD();
    // The lambda is an ordinary function, not a coroutine: it uses this only while CreateTransfer
    // runs. SendRoutine is static and takes the transfer and callback by value, so the waiting
    // routine does not need this request to stay alive. Turning the lambda itself into a coroutine
    // would break that.
    std::function<engine::Routine(RequestMethod, std::string, std::shared_ptr<Table>, RequestHeaders,
                                  ResponseCallback)>
        routine = [this](RequestMethod method, std::string path, std::shared_ptr<Table> params,
                         RequestHeaders headers, ResponseCallback onReply) {
            return SendRoutine(CreateTransfer(method, path, *params, headers), std::move(onReply));
        };
    _executor->Execute(routine, _method, _path, _params, _headers, std::move(callback));
}

std::shared_ptr<engine::WebRequest> NetworkingRequest2::CreateTransfer(RequestMethod method, const std::string& path,
                                                                       const Table& params,
                                                                       const RequestHeaders& headers) const {
    std::string body = Tools::SerializeToJson(params);
    std::string address = path;
    std::string logged = path;
    std::shared_ptr<engine::WebRequest> transfer;
    switch (method) {
        case RequestMethod::GET:
        case RequestMethod::HEAD:
            address = path + QueryString(params);
            // Built separately from the real address so that the token value stays out of both log
            // calls below.
            logged = path + QueryString(params, true);
            if (method == RequestMethod::GET) engine::Debug::Log(logged);
            transfer = engine::WebRequest::Create(address, RequestMethodName(method));
            SetClientHeaders(*transfer, *_configuration);
            transfer->SetRequestHeader("Accept", "application/json, text/plain, */*");
            break;
        case RequestMethod::POST:
            transfer = engine::WebRequest::Create(address, "POST");
            transfer->SetUploadData(std::move(body), "");
            SetClientHeaders(*transfer, *_configuration);
            break;
        case RequestMethod::PUT:
        case RequestMethod::DELETE:
            transfer = engine::WebRequest::Create(address, RequestMethodName(method));
            // An empty body, announced as such: servers wait for the body of a PUT that has no length.
            if (method == RequestMethod::PUT) transfer->SetUploadData("", "");
            SetClientHeaders(*transfer, *_configuration);
            break;
        default:
            // Without this throw an unknown method would leave transfer null, and the header calls
            // below would dereference it.
            throw engine::ArgumentOutOfRangeException("method");
    }
    AppLog::i(TAG, "Load url: " + logged);
    // Set before the extra headers, so a Content-Type given by the caller is applied after this
    // one.
    transfer->SetRequestHeader("Content-Type", JSON_CONTENT);  // the default headers
    for (const auto& [name, value] : headers) {
        try {
            transfer->SetRequestHeader(name, value);
        } catch (const engine::ArgumentException& refused) {
            // The message names the header, never its value.
            AppLog::e(TAG, "Exception: " + refused.Message() + " \n " + refused.FullText());
            // A refused header ends the loop but not the request: with three headers and the
            // second refused, the first stays, the third is skipped and the transfer is still
            // returned.
            break;
        }
    }
    if (_authType == AuthType::Token) {
        // The token is read at this point, not when the request was created. With no creator it is
        // empty, and the header is then built as "Bearer " with nothing after it.
        std::string token = _creator ? WithoutQuotes(_creator->Token()) : std::string();
        try {
            transfer->SetRequestHeader("Authorization", "Bearer " + token);
        } catch (const engine::ArgumentException& refused) {
            // A token with a line break cannot go into a header; the server then answers 401.
            AppLog::e(TAG, "Exception: " + refused.Message());
        }
    }
    return transfer;
}

engine::Routine NetworkingRequest2::SendRoutine(std::shared_ptr<engine::WebRequest> transfer,
                                                ResponseCallback callback) {
    // Null means that nothing was sent. The pointer is kept past the wait because it also decides
    // which reply is built.
    std::shared_ptr<engine::WebRequestAsyncOperation> sending = StartSend(*transfer);
    if (sending) {
        co_await sending;
    } else {
        // Callers rely on "returns at once, answers later": even the reply made up here waits for
        // the next frame's routine step.
        co_await engine::NextFrame{};
    }
    // Offline is only for a send that never started. A transfer that started and then failed goes
    // through ReplyOf, which carries its response code and error text.
    Responce reply = sending ? ReplyOf(*transfer) : Responce::Offline();
    // Calling an empty std::function would throw, and callers may pass none.
    if (callback) callback(reply);
}

engine::Promise<Responce> NetworkingRequest2::PerformChecked() {
    engine::Promise<Responce> promise;
    // The lambda's copy of the promise settles the one returned below. The reply comes in a later
    // frame, so the caller has time to attach handlers. An unknown method still throws out of
    // Perform instead of rejecting the promise.
    Perform([promise](const Responce& reply) {
        if (reply.IsSuccess()) {
            promise.Resolve(reply);
        } else {
            promise.Reject(RequestExecutionException(reply.FailureText()));
        }
    });
    return promise;
}

engine::Promise<Responce> NetworkingRequest2::PerformUnchecked() {
    engine::Promise<Responce> promise;
    // No success test here: callers must look at the reply themselves to tell a failure.
    Perform([promise](const Responce& reply) { promise.Resolve(reply); });
    return promise;
}

}  // namespace corvalin
