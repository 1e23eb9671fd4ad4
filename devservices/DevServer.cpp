/*
 * Runs one HTTP server on a background thread. Start builds the server, registers the services in
 * order, binds, and returns once the listening loop runs; Stop wakes sleeping replies, then joins
 * the thread. Dispatch logs a request, then answers it from a matching scripted reply or else from
 * the service's handler. One mutex covers what the worker threads share with the test hooks: the
 * log, the scripts, the set clock and the stopping flag.
 */
#include "devservices/DevServer.h"

#include <sys/socket.h>

#include <chrono>
#include <stdexcept>

#include "devservices/AdvertService.h"
#include "devservices/AssetPackService.h"
#include "devservices/ClipsService.h"
#include "devservices/FacebookWebService.h"
#include "devservices/FeedsService.h"
#include "devservices/MakerApiService.h"
#include "devservices/MessagingServer.h"
#include "devservices/PhotoService.h"
#include "devservices/TestRoutes.h"
#include "devservices/VideoService.h"
#include "devservices/WebPagesService.h"
#include "devservices/YoukuOpenApiService.h"
#include "devservices/YoutubeDataService.h"
#include "devservices/YoutubeWebService.h"

namespace devservices {
namespace {

// httplib listens with a backlog of 5; a client that opens a dozen connections at once then loses
// handshakes and waits for TCP's retransmission (about 200 ms). Linux takes a second listen() on a
// listening socket as a new backlog.
class WideBacklogServer : public httplib::Server {
public:
    // svr_sock_ is a protected member of httplib::Server, which is why this needs a subclass. It
    // holds a socket only after a successful bind.
    void WidenBacklog() { ::listen(svr_sock_, 256); }
};

}  // namespace

std::optional<std::string> LoggedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        // The sizes are compared first because this form of std::equal reads as many characters
        // from name as key has. The first match wins when a header is repeated.
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            return value;
        }
    }
    return std::nullopt;
}

DevServer::DevServer() : DevServer(Options{}) {}

DevServer::DevServer(Options options) : _options(std::move(options)), _fixtures(_options.dataDir) {}

DevServer::~DevServer() { Stop(); }

// httplib tries handlers of a method in the order they were registered and takes the first match,
// so a narrower prefix must come before the wider one that contains it. The raw pointers kept here
// are borrowed from _services and last until the next Start clears it.
void DevServer::RegisterServices() {
    auto maker = std::make_unique<MakerApiService>();
    _makerApi = maker.get();
    _services.push_back(std::move(maker));
    _services.push_back(std::make_unique<AssetPackService>());  // before the rest of /static/
    _services.push_back(std::make_unique<DynamicScriptsService>());  // before the rest of /static/
    _services.push_back(std::make_unique<WebPagesService>());  // before the rest of /static/
    _services.push_back(std::make_unique<FixtureService>("/static/", "static"));
    _services.push_back(std::make_unique<PhotoService>());
    _services.push_back(std::make_unique<ClipsService>(_options.clipsDir));  // before the rest of /video/
    _services.push_back(std::make_unique<VideoService>());
    auto youtubeData = std::make_unique<YoutubeDataService>();
    _youtubeData = youtubeData.get();
    _services.push_back(std::move(youtubeData));
    _services.push_back(std::make_unique<YoutubeWebService>());
    _services.push_back(std::make_unique<YoutubeImageService>());
    _services.push_back(std::make_unique<YoukuOpenApiService>());
    _services.push_back(std::make_unique<FacebookWebService>());
    _services.push_back(std::make_unique<FacebookGraphService>());
    _services.push_back(std::make_unique<TestRoutes>());
    _services.push_back(std::make_unique<AdvertService>());
    _services.push_back(std::make_unique<FeedsService>());
    for (auto& service : _services) {
        RouteTable routes(*this, *_http, service->prefix());
        service->Register(routes);
    }
    // Anything else: 404, still logged and open to scripted replies.
    RouteTable rest(*this, *_http, "/");
    Handler notFound = [](const httplib::Request&, httplib::Response& res) {
        RouteTable::SendError(res, 404, "no such route");
    };
    // These patterns match every path, so they must stay last; a route registered after them would
    // not be reached.
    rest.Get(".*", notFound);
    rest.Post(".*", notFound);
    rest.Put(".*", notFound);
    rest.Delete(".*", notFound);
    rest.Patch(".*", notFound);
}

int DevServer::Start() {
    // A Start while the server is running changes nothing and gives the port already in use.
    if (_http) return _port;
    _http = std::make_unique<WideBacklogServer>();
    // Keep-alive connections each hold a worker; enough workers for a client with many transfers
    // in flight, and a short keep-alive so Stop does not wait on idle connections for long.
    _http->new_task_queue = [] { return new httplib::ThreadPool(64); };
    _http->set_keep_alive_timeout(1);
    _http->set_keep_alive_max_count(1000);
    // Headers and body go out in separate writes; without this, delayed acknowledgements add
    // tens of milliseconds to every small reply.
    _http->set_tcp_nodelay(true);
    _http->set_read_timeout(5);
    _http->set_write_timeout(5);
    {
        // Stop leaves the flag set, so a restart must clear it or every Sleep would return false
        // at once.
        std::lock_guard<std::mutex> guard(_lock);
        _stopping = false;
    }
    // Services of an earlier run live on after Stop and are dropped only here, so each Start
    // begins with new service objects.
    _services.clear();
    RegisterServices();
    // Both ways of binding end in one value: the port, or -1 on failure. With port 8080 asked for,
    // the result is 8080 or -1; with 0, it is the port the system picked.
    _port = _options.port == 0 ? _http->bind_to_any_port(_options.host)
                               : (_http->bind_to_port(_options.host, _options.port) ? _options.port : -1);
    // The server is dropped before throwing; otherwise the next Start would take it for a running
    // one and return the bad port.
    if (_port <= 0) {
        _http.reset();
        throw std::runtime_error("devservices: cannot bind " + _options.host);
    }
    // The cast holds because Start creates no other type of server. It comes after the bind, which
    // opens the socket.
    static_cast<WideBacklogServer&>(*_http).WidenBacklog();
    // Cleared before the thread starts, so the wait below cannot see the end of an earlier run.
    // The thread sets it when listening ends, which also frees that wait if the loop fails at
    // once.
    _listenEnded = false;
    _thread = std::thread([this] {
        _http->listen_after_bind();
        _listenEnded = true;
    });
    // httplib's stop() does nothing before the listening loop runs; a Stop right after Start
    // would then leave the loop waiting in accept for ever.
    while (!_http->is_running() && !_listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _port;
}

// The object is made once and kept, while its Start is called on each use. The authorize callback
// reads _makerApi when a token is checked, not now, so it follows the new service after a restart;
// without a maker API it refuses every token.
MessagingServer& DevServer::messaging() {
    if (!_messaging) {
        MessagingServer::Options options;
        options.host = _options.host;
        options.dataDir = _options.dataDir;
        options.authorize = [this](const std::string& token) -> std::optional<std::string> {
            auto account = _makerApi ? _makerApi->AccountOfToken(token) : std::nullopt;
            if (!account) return std::nullopt;
            return account->id;
        };
        _messaging = std::make_unique<MessagingServer>(std::move(options));
    }
    _messaging->Start();
    return *_messaging;
}

// Messaging stops first, since its calls reach into the maker API. Without a running HTTP server
// the rest is skipped, so a repeated Stop, such as the destructor's, ends early.
void DevServer::Stop() {
    if (_messaging) _messaging->Stop();
    if (!_http) return;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _stopping = true;
    }
    // Wakes the handlers waiting in Sleep before the join, which lasts until the workers have
    // finished. The thread uses _http, so the server is freed only after the join.
    _stopped.notify_all();
    _http->stop();
    if (_thread.joinable()) _thread.join();
    _http.reset();
}

std::string DevServer::baseUrl() const { return "http://" + _options.host + ":" + std::to_string(_port); }

// Scripts for the same path queue up, and the oldest is used until its count runs out. A 500 with
// times 2 followed by a 200 answers two requests with 500 and later ones with 200.
void DevServer::ScriptReply(const std::string& method, const std::string& path, ScriptedReply reply) {
    std::lock_guard<std::mutex> guard(_lock);
    _scripts.push_back({method, path, std::move(reply)});
}

void DevServer::ClearScriptedReplies() {
    std::lock_guard<std::mutex> guard(_lock);
    _scripts.clear();
}

std::vector<LoggedRequest> DevServer::requests() const {
    std::lock_guard<std::mutex> guard(_lock);
    // A copy, so the caller can read it while workers go on adding entries.
    return _log;
}

void DevServer::ClearRequests() {
    std::lock_guard<std::mutex> guard(_lock);
    _log.clear();
}

void DevServer::SetServerTimeMs(std::int64_t milliseconds) {
    std::lock_guard<std::mutex> guard(_lock);
    _serverTime = milliseconds;
}

std::int64_t DevServer::serverTimeMs() const {
    {
        std::lock_guard<std::mutex> guard(_lock);
        // A set clock stands still: it gives the same value until it is set again.
        if (_serverTime) return *_serverTime;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool DevServer::Sleep(int ms) {
    std::unique_lock<std::mutex> guard(_lock);
    // The wait gives the value of _stopping, here inverted. Sleep(500) returns true after 500 ms,
    // or false after 120 ms if Stop comes then; spurious wake-ups do not end it.
    return !_stopped.wait_for(guard, std::chrono::milliseconds(ms), [this] { return _stopping; });
}

std::optional<ScriptedReply> DevServer::TakeScript(const std::string& method, const std::string& path) {
    std::lock_guard<std::mutex> guard(_lock);
    for (auto it = _scripts.begin(); it != _scripts.end(); ++it) {
        // httplib answers HEAD through the GET handlers, so a GET script covers HEAD too and such
        // a request uses up one of its replies.
        bool methodMatches = it->method == method || (it->method == "GET" && method == "HEAD");
        if (!methodMatches || it->path != path) continue;
        // Copied before the erase below destroys the entry. Only a positive count runs down: 2
        // becomes 1, then 0 and the entry goes; -1 and 0 stay until cleared.
        ScriptedReply reply = it->reply;
        if (it->reply.times > 0 && --it->reply.times == 0) _scripts.erase(it);
        return reply;
    }
    return std::nullopt;
}

void DevServer::ApplyScript(const ScriptedReply& reply, const httplib::Request& req, httplib::Response& res) {
    if (reply.delayMs > 0) Sleep(reply.delayMs);
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    std::string body = reply.body;
    if (reply.echoRequest) body += " request: " + req.body + " authorization: " + req.get_header_value("Authorization");
    if (!reply.dropConnection) {
        res.set_content(body, reply.contentType);
        return;
    }
    // At least two bytes, so that half is at least one: an empty body becomes "xx" and one byte is
    // sent. A body of 5 announces 5 bytes and sends 2.
    if (body.size() < 2) body = "xx";
    // httplib calls the provider after this function has returned, so the lambda holds its own
    // copy of the body.
    res.set_content_provider(body.size(), reply.contentType,
                             [body](size_t, size_t, httplib::DataSink& sink) {
                                 sink.write(body.data(), body.size() / 2);
                                 return false;  // closes the connection mid-body
                             });
}

void DevServer::Record(const httplib::Request& req) {
    LoggedRequest entry;
    entry.method = req.method;
    entry.path = req.path;
    entry.target = req.target;
    for (const auto& [name, value] : req.params) entry.params.emplace_back(name, value);
    for (const auto& [name, value] : req.headers) entry.headers.emplace_back(name, value);
    entry.body = req.body;
    // The entry is built before locking, so workers hold the lock only for the append.
    std::lock_guard<std::mutex> guard(_lock);
    _log.push_back(std::move(entry));
}

void DevServer::Dispatch(const httplib::Request& req, httplib::Response& res, const Handler& handler) {
    // Recorded before any answer is made, so a client that has its reply finds the request in the
    // log.
    Record(req);
    // A scripted reply replaces the handler altogether, so the service's own state does not
    // change.
    if (auto script = TakeScript(req.method, req.path)) {
        ApplyScript(*script, req, res);
    } else {
        try {
            handler(req, res);
        } catch (const std::exception& error) {
            RouteTable::SendError(res, 500, error.what());
        }
    }
    if (_options.log) {
        // httplib keeps -1 until it writes the reply and then sends 200, so the log shows 200 for
        // a handler that set no status.
        int status = res.status == -1 ? 200 : res.status;
        _options.log(req.method + " " + req.path + " " + std::to_string(status));
    }
}

}  // namespace devservices
