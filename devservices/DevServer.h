// The local stand-in for the outside services: the maker's REST API under /api/, its static
// content host under /static/, the photo-sharing service under /photos/, the video services under
// /video/, the YouTube Data API under /youtube-data/, the native-ads plug-in's advert network under
// /ads/, and routes for transport tests under /test/. Fixtures come from devservices/data/.
// The messaging service's gRPC stand-in (MessagingServer, its own port, calls authorised by the
// maker API's session tokens) starts on first use of messaging() and stops with the server.
// Tests start it on 127.0.0.1 with port 0 and read the port; the desktop host starts it in-process.
//
// For tests: a scripted reply replaces whatever a path would answer (status, headers, body, a
// delay, or a connection dropped in the middle of the body), and every request is kept in a log.
// Printed log lines (Options::log) hold the method, the path without its query, and the status;
// never header values or bodies, which carry tokens.
//
// Thread: Start, Stop and the test hooks from any one thread; handlers run on the server's worker
// threads and reach shared state under its lock.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devservices/Fixtures.h"
#include "devservices/RouteTable.h"
#include "devservices/Service.h"

namespace devservices {

class MakerApiService;
class YoutubeDataService;
class MessagingServer;

struct ScriptedReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "text/plain";
    int delayMs = 0;              // waited before the reply starts
    bool dropConnection = false;  // send the status, headers and half the body, then close
    int times = -1;               // replies left; -1: every time
    // The body is followed by what the request carried: its body and its Authorization header, as
    // a careless server echoes them in an error (tests of secrets kept out of logs).
    bool echoRequest = false;
};

struct LoggedRequest {
    std::string method;
    std::string path;
    std::string target;  // path and query exactly as sent
    std::vector<std::pair<std::string, std::string>> params;  // query, decoded, sorted by name
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::optional<std::string> Header(const std::string& name) const;
};

class DevServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  // 0: any free port
        std::string dataDir = Fixtures::DefaultDataDir();
        std::string clipsDir;  // served under /video/clips/ (scripts/make-clips); none when empty
        std::function<void(const std::string&)> log;  // one line per request, when set
    };

    DevServer();
    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds and starts serving; returns the port. Throws std::runtime_error when it cannot bind.
    int Start();
    void Stop();
    int port() const { return _port; }
    std::string baseUrl() const;  // "http://127.0.0.1:PORT"
    std::string apiBaseUrl() const { return baseUrl() + "/api/"; }
    std::string staticBaseUrl() const { return baseUrl() + "/static/"; }
    std::string photosBaseUrl() const { return baseUrl() + "/photos/"; }
    std::string videoBaseUrl() const { return baseUrl() + "/video/"; }
    std::string clipsBaseUrl() const { return baseUrl() + "/video/clips/"; }
    std::string advertsBaseUrl() const { return baseUrl() + "/ads/"; }

    // Test hooks. `path` is the full path the server sees ("/api/users/me"), without query.
    void ScriptReply(const std::string& method, const std::string& path, ScriptedReply reply);
    void ClearScriptedReplies();
    std::vector<LoggedRequest> requests() const;
    void ClearRequests();
    // The server clock sent as "X-Server-Time" (milliseconds since the epoch); the real clock
    // until a test sets one.
    void SetServerTimeMs(std::int64_t milliseconds);
    std::int64_t serverTimeMs() const;

    // Starts the messaging stand-in on the same host (any free port) on first use.
    MessagingServer& messaging();

    const Fixtures& fixtures() const { return _fixtures; }
    MakerApiService& makerApi() { return *_makerApi; }
    YoutubeDataService& youtubeData() { return *_youtubeData; }
    // Waits up to `ms`; returns early (false) when the server stops, so slow replies never hold
    // up Stop.
    bool Sleep(int ms);

    // Runs one request through the scripted replies, the handler and the log (RouteTable's glue).
    void Dispatch(const httplib::Request& req, httplib::Response& res, const Handler& handler);

private:
    struct Script {
        std::string method;
        std::string path;
        ScriptedReply reply;
    };
    std::optional<ScriptedReply> TakeScript(const std::string& method, const std::string& path);
    void ApplyScript(const ScriptedReply& reply, const httplib::Request& req, httplib::Response& res);
    void Record(const httplib::Request& req);
    void RegisterServices();

    Options _options;
    Fixtures _fixtures;
    std::unique_ptr<httplib::Server> _http;
    std::vector<std::unique_ptr<Service>> _services;
    MakerApiService* _makerApi = nullptr;
    YoutubeDataService* _youtubeData = nullptr;
    std::unique_ptr<MessagingServer> _messaging;
    std::thread _thread;
    std::atomic<bool> _listenEnded{false};
    int _port = 0;

    mutable std::mutex _lock;
    std::condition_variable _stopped;
    bool _stopping = false;
    std::vector<Script> _scripts;
    std::vector<LoggedRequest> _log;
    std::optional<std::int64_t> _serverTime;
};

}  // namespace devservices
