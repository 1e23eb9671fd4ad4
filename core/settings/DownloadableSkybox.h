// A skybox whose picture is downloaded once and kept in the data folder, under the last segment of
// its address's path (so two addresses ending in the same file name share one file). Once prepared,
// the picture stays with the entry until the app ends; an entry without one tries again at its next
// preparation.
//
// Only pictures are kept: a reply with an error status or a body that is no PNG or JPEG writes no
// file, and a file that does not decode is removed, so a broken picture never lasts. Every failure
// is logged under TAG. The entries live for the run; one dropped while it downloads stops the
// download and calls back nobody. Main thread only (the HTTP client calls back there; file reads and writes
// happen there too, synchronously).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/AbstractSkybox.h"
#include "engine/net/HttpRequest.h"

namespace corvalin {

class DownloadableSkybox final : public AbstractSkybox {
public:
    static constexpr const char* TAG = "DownloadableSkybox";

    DownloadableSkybox(std::shared_ptr<engine::Sprite> thumbnail, std::string url)
        : AbstractSkybox(std::move(thumbnail)), _url(std::move(url)) {}

    std::shared_ptr<engine::Texture2D> Texture() const override { return _texture; }
    // Prepared: reports 100 of 100 and completes. Else a file in the data folder is read (0 of 100,
    // then 100 of 100), or the picture is downloaded with the HTTP client's progress and completes
    // when the request ends. A call while this entry's download runs joins that download.
    void PrepareTexture(ProgressCallback onProgress, CompletionCallback onComplete) override;

    const std::string& url() const { return _url; }
    bool IsDownloading() const { return _request != nullptr; }

    // The file name of an address: the last segment of its path, percent-decoded, without query or
    // fragment. Nothing when that is no plain file name (empty, "." or "..", or holding a path
    // separator or a NUL once decoded), so an address can never name a file outside the data folder.
    static std::optional<std::string> LocalFileName(const std::string& url);

private:
    struct Waiter {
        ProgressCallback onProgress;
        CompletionCallback onComplete;
    };

    void LoadFromFile(const std::string& path, const ProgressCallback& onProgress);
    void StartDownload(const std::string& path);
    void OnDownloaded(const std::string& path, engine::HttpRequest& request, const engine::HttpResponse* response);
    void CompleteWaiters();
    // A texture the bytes decoded into (keeping no pixel copy), or null when they are no picture.
    static std::shared_ptr<engine::Texture2D> DecodePicture(const std::vector<std::uint8_t>& bytes);

    std::shared_ptr<engine::Texture2D> _texture;
    std::string _url;
    std::shared_ptr<engine::HttpRequest> _request;  // while a download runs; dropping it stops it
    std::vector<Waiter> _waiters;
};

}  // namespace corvalin
