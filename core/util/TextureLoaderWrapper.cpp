/*
 * Starts one download in the constructor and shares its texture among widgets; whether the state's
 * texture pointer is set decides if a widget is queued or served directly.
 */
#include "core/util/TextureLoaderWrapper.h"

#include "core/async/IPromiseExtentions.h"
#include "core/util/TextureExtensions.h"

namespace corvalin {

TextureLoaderWrapper::TextureLoaderWrapper(const std::string& url) {
    std::weak_ptr<State> weak = _state;
    IPromiseExtentions::LogCatch(TextureExtensions::LoadTexture(url, true, true)
                                     .Then([weak](const std::shared_ptr<engine::Texture2D>& texture) {
                                         // Holds the state until the handler returns, even if the
                                         // wrapper is destroyed meanwhile.
                                         std::shared_ptr<State> state = weak.lock();
                                         if (!state) return;
                                         // Must precede OnTextureLoad, which reads the texture
                                         // from the state.
                                         state->texture = texture;
                                         OnTextureLoad(*state);
                                     }));
}

void TextureLoaderWrapper::OnTextureLoad(State& state) {
    // Served in queue order; the queue is emptied.
    std::vector<engine::Ref<engine::ui::RawImage>> queued = std::move(state.rawImgs);
    state.rawImgs.clear();
    for (const auto& widget : queued) {
        if (widget) widget->SetTexture(state.texture);
    }
}

void TextureLoaderWrapper::ApplyTextureOnLoad(engine::ui::RawImage* widget) {
    if (!_state->texture) {
        // Duplicates are not filtered: a widget handed in twice while loading gets SetTexture
        // twice.
        _state->rawImgs.emplace_back(widget);
        return;
    }
    if (widget) widget->SetTexture(_state->texture);
}

}  // namespace corvalin
