// Base of the online sources' request components (YouTube, Youku, Facebook): plain GET requests to
// an outside service, the reply handed to a success action or an error action.
//
// Two forms. The callback form (GetRequest, GetRequestNonJson) sends on the engine's callback HTTP
// client and returns at once; a reply of status 200 is a success, anything else (other 2xx
// included, and no reply at all) an error. The routine form (GetRequestRoutine, ...NonJson)
// returns a frame routine for AsyncManager::EvaluateRoutine that sends an engine web request; a
// status from 200 to 299 without a transport failure is a success, anything else an error.
// GetRequest and GetRequestRoutine also take a success whose body is not a JSON object as an error
// ("Reply is not valid JSON"). Each request calls at most one of its actions, once, and after a
// request's own error action (when given) the component-wide error action gets the error alone.
// No request retries or sets a time limit of its own. Error texts carry outside text cut to 1 KiB.
//
// Lifetime: callback requests in flight belong to the component and are dropped with it (their
// actions then never run). A routine holds its web request from its first step to its end and
// releases it on every path, also when an action throws (the error then goes on to the routine
// runner); a routine that is never started sends nothing.
//
// A scene component that lives for the run; Init runs once, when the component is created.
// Main thread only: every action runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/di/InjectedBehaviour.h"
#include "engine/async/Routine.h"
#include "engine/json/JSONNode.h"
#include "engine/net/HttpRequest.h"

namespace corvalin {

class BaseRequests : public InjectedBehaviour {
public:
    using Action = std::function<void()>;
    using ErrorAction = std::function<void(const std::string&)>;
    using JsonAction = std::function<void(const engine::JSONNode&)>;
    using TextAction = std::function<void(const std::string&)>;
    // Request headers in order; a value that is not a text (nullopt) is sent empty.
    using Headers = std::vector<std::pair<std::string, std::optional<std::string>>>;

    static constexpr const char* TAG = "BaseRequests";
    static constexpr const char* NOT_JSON = "Reply is not valid JSON";

    // Sets the component-wide error action to one that logs the text at error level (TAG).
    // Subclasses call it first and then build what their requests wait for.
    virtual void Init();
    // Replaces the component-wide error action (an empty one drops the errors).
    void SetOnErrorCallback(ErrorAction callback) { _onErrorCallback = std::move(callback); }

    // OnBeforeRequest runs first, before anything is sent. Header values go out unchanged.
    void GetRequest(const std::string& requestUrl, Action OnBeforeRequest, JsonAction OnAfterRequest,
                    ErrorAction OnError, const std::optional<Headers>& headers = std::nullopt);
    void GetRequestNonJson(const std::string& requestUrl, Action OnBeforeRequest, TextAction OnAfterRequest,
                           ErrorAction OnError, const std::optional<Headers>& headers = std::nullopt);

    // OnBeforeRequest runs once the web request exists, before its headers are set; every "(" and
    // ")" is taken out of the header values.
    engine::Routine GetRequestRoutine(std::string requestUrl, Action OnBeforeRequest, JsonAction OnAfterRequest,
                                      ErrorAction OnError, std::optional<Headers> headers = std::nullopt);
    engine::Routine GetRequestRoutineNonJson(std::string requestUrl, Action OnBeforeRequest, TextAction OnAfterRequest,
                                             ErrorAction OnError, std::optional<Headers> headers = std::nullopt);

    // The error texts. Callback form: "Error occured. The code is {code}.\nError message says:
    // {message}". Routine form: "Error occured. The code is {code}. \n Error message says: {error}",
    // followed by " \n Text is: {text}" when a text is given. Outside parts are cut to 1 KiB.
    static std::string CallbackErrorText(std::int64_t code, const std::string& message);
    static std::string RoutineErrorText(std::int64_t code, const std::string& error,
                                        const std::optional<std::string>& text = std::nullopt);

    // Routines of any component holding a web request right now (tests, diagnostics).
    static int liveRoutineRequests();

protected:
    void Awake() override { Init(); }

    ErrorAction _onErrorCallback;

private:
    using ReplyAction = std::function<void(const engine::HttpResponse&)>;
    void Send(const std::string& requestUrl, const Action& OnBeforeRequest, const std::optional<Headers>& headers,
              ReplyAction onReply, ErrorAction OnError);
    void Fail(const ErrorAction& OnError, const std::string& text, const std::string& error) const;
    // Reaches the component only through `self`: the routine runs on the pump and may outlive it.
    static engine::Routine RoutineRequest(engine::Ref<BaseRequests> self, std::string requestUrl,
                                          Action OnBeforeRequest, JsonAction onJson, TextAction onText,
                                          ErrorAction OnError, std::optional<Headers> headers);

    std::map<const engine::HttpRequest*, std::shared_ptr<engine::HttpRequest>> _inFlight;
};

}  // namespace corvalin
