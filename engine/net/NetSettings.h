// Limits that every HTTP client of the engine applies. The host sets them at start-up; a transfer
// takes a copy when it starts, so a change affects only transfers started afterwards.
// Any thread (copies are taken under a lock).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Which total limit of NetSettings a transfer gets.
enum class TransferKind { Api, LargeMedia };

struct NetSettings {
    // Largest response body kept; a larger one ends the transfer with an error.
    std::int64_t maxBodyBytes = 64ll * 1024 * 1024;
    // Redirects followed before the transfer fails with "Redirect limit exceeded".
    long maxRedirects = 8;
    // Time allowed to open the connection (TCP and TLS).
    long connectTimeoutMs = 15000;
    // A transfer in which no byte moves (either way) for this long ends in a time-out, so a
    // stalled server never holds a request for ever (whole seconds; at least 1).
    long stallTimeoutSeconds = 30;
    // Whole-exchange limits, one of which every transfer has on top of the connect and stall limits
    // (a server sending a byte every few seconds defeats the stall limit): API calls and small
    // downloads (thumbnails, pictures, configuration), and large media downloads (skyboxes).
    long apiTotalTimeoutMs = 60000;
    long mediaTotalTimeoutMs = 30L * 60 * 1000;
    std::string userAgent = "corvalin-vr";

    // The total limit of a transfer of that kind (at least 1 ms).
    long TotalTimeoutMs(TransferKind kind) const;

    static NetSettings Current();
    static void Set(const NetSettings& settings);
};

}  // namespace engine
