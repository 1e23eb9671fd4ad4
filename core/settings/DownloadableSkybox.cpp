/*
 * Obtains a sky picture from memory, from the data folder or over HTTP, in that order.
 * PrepareTexture answers at once when the picture is in memory; otherwise it queues the caller as
 * a waiter. A file is read before PrepareTexture returns, while a download leaves the queue
 * standing until OnDownloaded runs. The file and download paths both decode through DecodePicture
 * and end in CompleteWaiters.
 */
#include "core/settings/DownloadableSkybox.h"

#include <utility>

#include "core/async/AppLog.h"
#include "engine/io/File.h"
#include "engine/io/Path.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/render/Texture2D.h"

namespace corvalin {

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit; 'b' and 'B' both give 11.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%41" becomes "A"; a '%' not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the '%', or the reads below would pass the end. In "a%4" the
        // test is 1 + 2 < 3, which fails, so the '%' is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Steps over both digits, so decoded output is not decoded again: "%2541" gives
                // "%41", not "A".
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

// A path "/sky/a%20b.jpg?x=1" loses its query, then everything up to the last slash, and decodes
// to "a b.jpg".
std::optional<std::string> DownloadableSkybox::LocalFileName(const std::string& url) {
    std::string_view rest(url);
    // Cut before the slashes are searched, so that a '/' or "://" inside a query is not taken for
    // part of the path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
        const std::size_t pathStart = rest.find('/');
        // With a host but no path, nothing is left; otherwise the host would pass for a file name.
        // The empty name is refused below.
        rest = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
    }
    const std::size_t slash = rest.rfind('/');
    const std::string name = PercentDecode(slash == std::string_view::npos ? rest : rest.substr(slash + 1));
    // Tested after decoding, because "%2F" becomes a separator only then. The explicit length 3
    // keeps the NUL in the set; a plain C string would end before it.
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        return std::nullopt;
    }
    return name;
}

std::shared_ptr<engine::Texture2D> DownloadableSkybox::DecodePicture(const std::vector<std::uint8_t>& bytes) {
    std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::Create(2, 2);
    if (texture->LoadImage(bytes, true)) return texture;
    engine::Object::Destroy(texture.get());
    return nullptr;
}

void DownloadableSkybox::PrepareTexture(ProgressCallback onProgress, CompletionCallback onComplete) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (_texture) {
        if (onProgress) onProgress(nullptr, 100, 100);
        if (onComplete) onComplete();
        return;
    }
    // Queued before any work starts, so that a file read, a download and a failure all complete
    // the caller through the same queue.
    _waiters.push_back({onProgress, onComplete});
    if (_request) return;  // joins the running download
    // Stays true for a file read and for anything thrown, even out of StartDownload, since the
    // line that clears it is then skipped. The waiters are completed below in those cases, as no
    // download will do it.
    bool completeNow = true;
    try {
        const std::optional<std::string> name = LocalFileName(_url);
        if (!name) throw engine::ArgumentException("the address \"" + engine::Clip(_url) + "\" names no file");
        const std::string path = engine::Path::Combine(engine::Application::persistentDataPath(), *name);
        if (engine::File::Exists(path)) {
            AppLog::d(TAG, "Getting from disc!");
            LoadFromFile(path, onProgress);
        } else {
            AppLog::d(TAG, "Downloading!");
            StartDownload(path);
            completeNow = false;
        }
    } catch (...) {
        AppLog::e(TAG, "Some Error occured: " + engine::Clip(engine::Message(std::current_exception())));
        // A request left here after a throw would make later callers join a download that is not
        // running.
        _request = nullptr;
    }
    if (completeNow) CompleteWaiters();
}

void DownloadableSkybox::LoadFromFile(const std::string& path, const ProgressCallback& onProgress) {
    if (onProgress) onProgress(nullptr, 0, 100);
    _texture = DecodePicture(engine::File::ReadAllBytes(path));
    if (!_texture) {
        // Removed so that the next preparation downloads the picture again.
        AppLog::w(TAG, "The file " + engine::Path::GetFileName(path) + " is no picture; it is removed");
        engine::File::Delete(path);
    }
    // Says that reading has ended, not that a picture was obtained: it is also reported after a
    // file that did not decode.
    if (onProgress) onProgress(nullptr, 100, 100);
}

void DownloadableSkybox::StartDownload(const std::string& path) {
    _request = engine::HttpRequest::Create("GET", _url);
    // A whole sky picture: a large download, with the longer total limit.
    _request->SetTransferKind(engine::TransferKind::LargeMedia);
    _request->OnDownloadProgress([this](engine::HttpRequest& request, std::int64_t received, std::int64_t total) {
        // A snapshot: a progress handler may start another preparation of this entry.
        std::vector<Waiter> waiters = _waiters;
        for (const Waiter& waiter : waiters) {
            if (waiter.onProgress) waiter.onProgress(&request, received, total);
        }
    });
    _request->OnCompleted([this, path](engine::HttpRequest& request, const engine::HttpResponse* response) {
        OnDownloaded(path, request, response);
    });
    // Sent last, when both handlers are in place.
    _request->Send();
}

void DownloadableSkybox::OnDownloaded(const std::string& path, engine::HttpRequest& request,
                                      const engine::HttpResponse* response) {
    // Cleared before the waiters run, so that a completion which prepares again after a failure
    // starts a new download instead of queueing behind this ended one.
    _request = nullptr;  // the client keeps the request alive until this callback returns
    try {
        if (!response) {
            AppLog::e(TAG, "The skybox download failed: " + engine::Clip(request.error()));
        } else if (!response->IsSuccess()) {
            AppLog::e(TAG, "The skybox download failed: HTTP " + std::to_string(response->statusCode));
        } else if (auto texture = DecodePicture({response->body.begin(), response->body.end()})) {
            // Must stay ahead of the write, which may throw and skip whatever follows it in the
            // try block.
            _texture = std::move(texture);
            engine::File::WriteAllText(path, response->body);
        } else {
            AppLog::e(TAG, "The skybox download is no picture; nothing is kept");
        }
    } catch (...) {
        // The picture stays for this run even when the file could not be written.
        AppLog::e(TAG, "Some Error occured: " + engine::Clip(engine::Message(std::current_exception())));
    }
    // Must stay the last statement: a completion may drop this entry, and its members are gone
    // after that.
    CompleteWaiters();
}

void DownloadableSkybox::CompleteWaiters() {
    // Taken out first: a completion may start a new preparation, or drop this entry.
    std::vector<Waiter> waiters = std::move(_waiters);
    // A moved-from vector has no specified content; clearing makes it surely empty for waiters
    // added by the completions.
    _waiters.clear();
    for (const Waiter& waiter : waiters) {
        if (waiter.onComplete) waiter.onComplete();
    }
}

}  // namespace corvalin
