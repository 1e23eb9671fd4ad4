// One texture load from an address shared by several image widgets: each widget handed in is served
// when the texture arrives, or at once once it is there. A failed load is logged and leaves the
// wrapper loading for good: queued widgets keep waiting and no texture ever arrives. The wrapper
// never releases its texture. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Object.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"

namespace corvalin {

class TextureLoaderWrapper {
public:
    // Starts the load (non-readable, bilinear).
    explicit TextureLoaderWrapper(const std::string& url);

    // While loading, queues the widget (a destroyed or absent one too: it is skipped when the texture
    // arrives); once loaded, sets the texture on it at once if it exists.
    void ApplyTextureOnLoad(engine::ui::RawImage* widget);

    // Null until the load has resolved.
    const std::shared_ptr<engine::Texture2D>& texture() const { return _state->texture; }
    std::size_t QueuedCount() const { return _state->rawImgs.size(); }

private:
    // Shared with the load's handler, which holds it weakly: a wrapper dropped before its load
    // resolves is not called back.
    struct State {
        std::shared_ptr<engine::Texture2D> texture;
        std::vector<engine::Ref<engine::ui::RawImage>> rawImgs;
    };

    static void OnTextureLoad(State& state);

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace corvalin
