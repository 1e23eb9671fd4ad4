// One entry of the skybox table: its thumbnail for the picker and its picture, which may have to be
// prepared (downloaded or read from the data folder) before it can be shown. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
class HttpRequest;
}

namespace corvalin {

class AbstractSkybox {
public:
    // (the HTTP request, or null where none is involved; amount done; total). The total is -1 while
    // a download's size is unknown.
    using ProgressCallback = std::function<void(engine::HttpRequest* request, std::int64_t done, std::int64_t total)>;
    // Carries no outcome: the preparation has ended, with or without a picture.
    using CompletionCallback = std::function<void()>;

    explicit AbstractSkybox(std::shared_ptr<engine::Sprite> thumbnail) : _thumbnail(std::move(thumbnail)) {}
    virtual ~AbstractSkybox() = default;
    AbstractSkybox(const AbstractSkybox&) = delete;
    AbstractSkybox& operator=(const AbstractSkybox&) = delete;

    const std::shared_ptr<engine::Sprite>& Thumbnail() const { return _thumbnail; }
    // The prepared picture, or null.
    virtual std::shared_ptr<engine::Texture2D> Texture() const = 0;
    // Either callback may be empty. onComplete runs exactly once per call, at once or when a download
    // ends, whether or not a picture was obtained.
    virtual void PrepareTexture(ProgressCallback onProgress, CompletionCallback onComplete) = 0;

private:
    std::shared_ptr<engine::Sprite> _thumbnail;
};

}  // namespace corvalin
