// One offer row of the rewards tab's offers list: title, disclaimer, reward and icon. Its button has
// no behaviour. Scene component (copied from a template by the list's pool), main thread only.
#pragma once

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class BrimtokensOffersView : public engine::Component {
public:
    struct SceneValues {
        engine::ui::Text* title = nullptr;
        engine::ui::Text* description = nullptr;
        engine::ui::Text* reward = nullptr;
        engine::ui::RawImage* image = nullptr;
        VRButton* button = nullptr;
    };

    BrimtokensOffersView() = default;
    explicit BrimtokensOffersView(const SceneValues& values)
        : Title(values.title), Description(values.description), Reward(values.reward), Image(values.image),
          Button(values.button) {}
    BrimtokensOffersView(const BrimtokensOffersView& other)
        : engine::Component(other), Title(other.Title), Description(other.Description), Reward(other.Reward),
          Image(other.Image), Button(other.Button) {}

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(Title);
        map.Remap(Description);
        map.Remap(Reward);
        map.Remap(Image);
        map.Remap(Button);
    }

    engine::Ref<engine::ui::Text> Title;
    engine::Ref<engine::ui::Text> Description;
    engine::Ref<engine::ui::Text> Reward;
    engine::Ref<engine::ui::RawImage> Image;
    engine::Ref<VRButton> Button;
};

}  // namespace corvalin
