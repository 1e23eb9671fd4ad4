// Receives the body of a WebRequest. The plain handler keeps the bytes; subclasses turn them into
// something else when the download ends (DownloadHandlerTexture). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    // The body as received; empty until the request is done. `text` is the same bytes, read as
    // UTF-8 text.
    const std::string& text() const { return _body; }
    std::vector<std::uint8_t> data() const { return {_body.begin(), _body.end()}; }
    bool isDone() const { return _done; }

    // Called once by the request when its transfer has ended, with whatever body arrived;
    // `complete` is true when the exchange succeeded (no transport error, status below 400).
    // Returns an error text when a complete body cannot be used (the request then reports a
    // data-processing error).
    virtual std::string ReceiveBody(std::string body, bool complete) {
        (void)complete;
        _body = std::move(body);
        _done = true;
        return {};
    }

protected:
    std::string _body;
    bool _done = false;
};

// The handler the request factories attach: keeps the bytes.
class DownloadHandlerBuffer : public DownloadHandler {};

}  // namespace engine
