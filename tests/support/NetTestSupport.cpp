#include "tests/support/NetTestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/net/WebTransport.h"

namespace testsupport {
namespace {

int ListenOnLoopback(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

namespace {

devservices::DevServer* g_sharedServer = nullptr;

// Stops the shared server when the test run ends, while main is still running: stopping it from an
// exit handler raced with the destruction of the HTTP library's own static tables, which a worker
// still parsing a request could then read after they were freed. The engine's connections close
// first, so the server need not wait for them to idle out.
class SharedServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (!g_sharedServer) return;
        engine::WebTransport::CloseConnections();
        g_sharedServer->Stop();
    }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new SharedServerEnvironment());

}  // namespace

devservices::DevServer& SharedDevServer() {
    static devservices::DevServer* server = [] {
        auto* created = new devservices::DevServer();
        created->Start();
        g_sharedServer = created;
        return created;
    }();
    return *server;
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::WebTransport::Pump();
        if (!done()) engine::WebTransport::Wait(5);
    }
    return true;
}

int UnusedPort() {
    int port = 0;
    int fd = ListenOnLoopback(&port);
    ::close(fd);
    return port;
}

ClosingListener::ClosingListener(std::string reply) : _reply(std::move(reply)) {
    _socket = ListenOnLoopback(&_port);
    _thread = std::thread([this] {
        while (!_stop) {
            pollfd waiting{_socket, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0) continue;
            // Read the request first, so the close is a clean end of stream, not a reset.
            char buffer[4096];
            pollfd request{client, POLLIN, 0};
            if (::poll(&request, 1, 1000) > 0) (void)::recv(client, buffer, sizeof buffer, 0);
            if (!_reply.empty()) (void)::send(client, _reply.data(), _reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    });
}

ClosingListener::~ClosingListener() {
    _stop = true;
    _thread.join();
    ::close(_socket);
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvalin-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace testsupport
