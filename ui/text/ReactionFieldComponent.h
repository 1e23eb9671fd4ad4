// The reaction row of the text input panel: the user's avatar and a set of toggle buttons of which
// at most one is selected. Reaction is the selected button's object name, "" for none; it keeps its
// last value while the row is hidden. Without a logged-in profile the avatar has no address.
// Scene component, main thread only.
#pragma once

#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Object.h"
#include "net/request/INetworkingManager.h"
#include "ui/widgets/ConditionalButton.h"
#include "ui/widgets/LoadableImageComponent.h"

namespace corvalin {

class ReactionFieldComponent : public InjectedBehaviour {
public:
    ReactionFieldComponent() = default;
    ReactionFieldComponent(LoadableImageComponent* profileImage, const std::vector<ConditionalButton*>& reactionButtons);
    ReactionFieldComponent(const ReactionFieldComponent& other);

    const std::string& Reaction() const { return _reaction; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Select(std::size_t index);

    Inject<INetworkingManager> _networkingManager{this};
    engine::Ref<LoadableImageComponent> _profileImage;
    std::vector<engine::Ref<ConditionalButton>> _reactionButtons;
    std::string _reaction;
};

}  // namespace corvalin
