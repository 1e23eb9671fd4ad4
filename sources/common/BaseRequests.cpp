/*
 * Sends GET requests in two ways and sorts each reply into a success or an error action. The
 * callback calls share Send, which keeps a request in _inFlight until its completion handler takes
 * it out; the JSON call wraps the caller's action in a check that can still turn a 200 into an
 * error. The routine calls share RoutineRequest, where a HeldRequest owns the web request and a
 * Ref stands in for the component. On failure the request's own action gets a composed text with
 * the code, and the component-wide action gets the bare error.
 */
#include "sources/common/BaseRequests.h"

#include <atomic>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/WebRequest.h"

namespace corvalin {
namespace {

// Counts the HeldRequest objects of all components together; constructor and destructor change it
// in pairs, so it returns to 0 once no routine holds a request.
std::atomic<int> liveRequests{0};

// Releases the routine's web request however the routine ends.
struct HeldRequest {
    explicit HeldRequest(std::shared_ptr<engine::WebRequest> held) : request(std::move(held)) { ++liveRequests; }
    ~HeldRequest() {
        request->Dispose();
        request.reset();
        --liveRequests;
    }
    // A copy would dispose the same request twice and lower the counter twice for one increment.
    HeldRequest(const HeldRequest&) = delete;
    HeldRequest& operator=(const HeldRequest&) = delete;
    std::shared_ptr<engine::WebRequest> request;
};

// Removes just the bracket characters and keeps what stands between them: "app (beta)" becomes
// "app beta".
std::string WithoutParentheses(const std::string& value) {
    std::string bare;
    for (char c : value) {
        if (c != '(' && c != ')') bare.push_back(c);
    }
    return bare;
}

// The reply body as a JSON object, or nothing.
std::optional<engine::JSONNode> JsonObject(const std::string& body) {
    // Valid JSON is not enough: a body of "[1]" parses but is no object, so it gives nothing and
    // counts as an error for the callers.
    std::optional<engine::JSONNode> node = engine::JSONNode::TryParse(body);
    if (!node || !node->IsObject()) return std::nullopt;
    return node;
}

}  // namespace

// Awake calls this, so an error action set before then is overwritten; set a custom one
// afterwards.
void BaseRequests::Init() {
    _onErrorCallback = [](const std::string& error) { AppLog::e(TAG, error); };
}

std::string BaseRequests::CallbackErrorText(std::int64_t code, const std::string& message) {
    return "Error occured. The code is " + std::to_string(code) + ".\nError message says: " + engine::Clip(message);
}

std::string BaseRequests::RoutineErrorText(std::int64_t code, const std::string& error,
                                           const std::optional<std::string>& text) {
    std::string result = "Error occured. The code is " + std::to_string(code) +
                         ". \n Error message says: " + engine::Clip(error);
    // Only nullopt leaves this part out; an empty text still adds the label.
    if (text) result += " \n Text is: " + engine::Clip(*text);
    return result;
}

int BaseRequests::liveRoutineRequests() { return liveRequests.load(); }

// The caller has already composed and clipped the text; the bare error is clipped here because it
// goes out on its own.
void BaseRequests::Fail(const ErrorAction& OnError, const std::string& text, const std::string& error) const {
    if (OnError) OnError(text);
    if (_onErrorCallback) _onErrorCallback(engine::Clip(error));
}

void BaseRequests::Send(const std::string& requestUrl, const Action& OnBeforeRequest,
                        const std::optional<Headers>& headers, ReplyAction onReply, ErrorAction OnError) {
    if (OnBeforeRequest) OnBeforeRequest();
    std::shared_ptr<engine::HttpRequest> request = engine::HttpRequest::Create("GET", requestUrl);
    try {
        if (headers) {
            for (const auto& [name, value] : *headers) request->AddHeader(name, value.value_or(""));
        }
    } catch (const engine::Exception& error) {
        // A header the client refuses (a line break in a value): nothing is sent.
        Fail(OnError, CallbackErrorText(0, error.Message()), error.Message());
        return;
    }
    request->OnCompleted([this, onReply = std::move(onReply), OnError = std::move(OnError)](
                             engine::HttpRequest& done, const engine::HttpResponse* response) {
        // The client keeps the request alive through this call; it is released on return.
        std::shared_ptr<engine::HttpRequest> keep = std::move(_inFlight[&done]);
        // The entry is gone before any action runs, so an action that sends a new request finds a
        // map without this one; the local pointer holds the request until the handler returns.
        _inFlight.erase(&done);
        // A null response means there was no reply and so no status; the error text then carries
        // code 0.
        if (!response) {
            Fail(OnError, CallbackErrorText(0, done.error()), done.error());
        } else if (response->statusCode != 200) {
            Fail(OnError, CallbackErrorText(response->statusCode, response->statusMessage), response->statusMessage);
        } else {
            onReply(*response);
        }
    });
    // Stored before sending, so a completion that comes during Send finds its entry. Stored
    // afterwards, the finished request would be put back into the map and stay there.
    _inFlight[request.get()] = request;
    request->Send();
}

void BaseRequests::GetRequest(const std::string& requestUrl, Action OnBeforeRequest, JsonAction OnAfterRequest,
                              ErrorAction OnError, const std::optional<Headers>& headers) {
    // A copy is needed because the original is moved into Send below. Send uses its own for a
    // missing reply or a wrong status, this one serves a 200 whose body is no JSON object, and a
    // request can meet only one of these.
    ErrorAction onError = OnError;
    Send(requestUrl, OnBeforeRequest, headers,
         [this, OnAfterRequest = std::move(OnAfterRequest), onError](const engine::HttpResponse& response) {
             std::optional<engine::JSONNode> node = JsonObject(response.body);
             // The code in this text is 200, as the status was fine and only the body failed.
             if (!node) return Fail(onError, CallbackErrorText(response.statusCode, NOT_JSON), NOT_JSON);
             if (OnAfterRequest) OnAfterRequest(*node);
         },
         std::move(OnError));
}

void BaseRequests::GetRequestNonJson(const std::string& requestUrl, Action OnBeforeRequest, TextAction OnAfterRequest,
                                     ErrorAction OnError, const std::optional<Headers>& headers) {
    // Any body is a success here, so the handler needs neither the component nor an error action.
    Send(requestUrl, OnBeforeRequest, headers,
         [OnAfterRequest = std::move(OnAfterRequest)](const engine::HttpResponse& response) {
             if (OnAfterRequest) OnAfterRequest(response.body);
         },
         std::move(OnError));
}

engine::Routine BaseRequests::GetRequestRoutine(std::string requestUrl, Action OnBeforeRequest,
                                                JsonAction OnAfterRequest, ErrorAction OnError,
                                                std::optional<Headers> headers) {
    // The null text action tells RoutineRequest to treat the body as JSON.
    return RoutineRequest(engine::Ref<BaseRequests>(this), std::move(requestUrl), std::move(OnBeforeRequest),
                          std::move(OnAfterRequest), nullptr, std::move(OnError), std::move(headers));
}

engine::Routine BaseRequests::GetRequestRoutineNonJson(std::string requestUrl, Action OnBeforeRequest,
                                                       TextAction OnAfterRequest, ErrorAction OnError,
                                                       std::optional<Headers> headers) {
    return RoutineRequest(engine::Ref<BaseRequests>(this), std::move(requestUrl), std::move(OnBeforeRequest),
                          nullptr, std::move(OnAfterRequest), std::move(OnError), std::move(headers));
}

// The parameters are taken by value because a coroutine keeps those in its own frame; a reference
// to the caller's string or headers could dangle once the routine has been suspended.
engine::Routine BaseRequests::RoutineRequest(engine::Ref<BaseRequests> self, std::string requestUrl,
                                             Action OnBeforeRequest, JsonAction onJson, TextAction onText,
                                             ErrorAction OnError, std::optional<Headers> headers) {
    const bool json = onText == nullptr;
    HeldRequest held(engine::WebRequest::Get(requestUrl));
    engine::WebRequest& request = *held.request;
    if (OnBeforeRequest) OnBeforeRequest();
    if (headers) {
        for (const auto& [name, value] : *headers) request.SetRequestHeader(name, WithoutParentheses(value.value_or("")));
    }
    co_await request.SendWebRequest();

    // The request's own error action runs even when the component is gone; the component-wide one
    // lives in the component, so self is tested first, after the wait.
    auto fail = [&](const std::string& error, const std::optional<std::string>& text) {
        if (OnError) OnError(RoutineErrorText(request.responseCode(), error, text));
        if (self && self->_onErrorCallback) self->_onErrorCallback(engine::Clip(error));
    };
    const long code = request.responseCode();
    // A reference into the web request, valid because the held request stays alive until the
    // routine ends.
    const std::string& body = request.downloadHandler()->text();
    if (!request.error().empty() || code < 200 || code > 299) {
        // The engine names an HTTP error ("404 Not Found"); a 1xx or 3xx status ends here too.
        std::string error = request.error().empty() ? engine::CurlTransfer::StatusText(code, "") : request.error();
        // The JSON form adds the reply body to the error text, where a service may explain the
        // failure; the text form leaves it out.
        fail(error, json ? std::optional<std::string>(body) : std::nullopt);
    } else if (!json) {
        if (onText) onText(body);
    } else if (std::optional<engine::JSONNode> node = JsonObject(body)) {
        if (onJson) onJson(*node);
    } else {
        // The status was in the 2xx range, so the error text pairs a success code with the parse
        // message and shows the body.
        fail(NOT_JSON, body);
    }
}

}  // namespace corvalin
