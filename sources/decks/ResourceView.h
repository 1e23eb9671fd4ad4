// One resource card: title, view count, picture and, for a video, its duration. Its two-state
// button plays a video (in the player) or opens an article (in the browser, http(s) addresses
// only; any other is logged and opens nothing). Bound and unbound by the page that holds it.
// Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "net/v4/Resource.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/ConditionalButton.h"

namespace corvalin {

class ResourceView : public InjectedBehaviour {
public:
    static constexpr const char* TAG = "ResourceView";
    using Resource = Data::V4::Generated::Resource;
    enum class Mode { Article = 0, Video = 1 };

    // The picture's tint while a card has no preview: a dark blue at about 70 % opacity.
    static constexpr engine::Color DefaultColor{13.0f / 255, 24.0f / 255, 38.0f / 255, 178.0f / 255};

    struct SceneValues {
        engine::ui::Text* title = nullptr;
        engine::ui::Text* duration = nullptr;
        engine::ui::Text* viewCount = nullptr;
        engine::ui::RawImage* picture = nullptr;
        ConditionalButton* playButton = nullptr;
    };

    ResourceView() = default;
    explicit ResourceView(const SceneValues& values);
    ResourceView(const ResourceView& other);

    // Activates the card. Without an http(s) preview the picture is black under DefaultColor; a
    // preview that arrives resets the tint to white unless the card was bound again meanwhile.
    void Init(const std::shared_ptr<Resource>& resource);
    void Clear();
    void SetMode(Mode mode);

    const std::shared_ptr<Resource>& resource() const { return _resource; }
    ConditionalButton* playButton() const { return _playButton.get(); }
    engine::ui::Text* title() const { return _title.get(); }
    engine::ui::RawImage* picture() const { return _picture.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Play();
    void OpenArticle();

    Inject<Navigation> _navigation{this};
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _duration;
    engine::Ref<engine::ui::Text> _viewCount;
    engine::Ref<engine::ui::RawImage> _picture;
    engine::Ref<ConditionalButton> _playButton;
    std::shared_ptr<Resource> _resource;
    // Counts bindings, so a picture that arrives for an earlier one leaves the tint alone.
    std::uint64_t _binding = 0;
};

}  // namespace corvalin
