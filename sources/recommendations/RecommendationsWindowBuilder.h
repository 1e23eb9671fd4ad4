// Scene data of the recommendations window: the object "RecommendationsWindow" (inactive) under
// the player window with its modal fade, the watched video's title and replay preview (the
// preview is the replay button), a 3 x 2 grid of video tiles with its dots, a column of five
// comment rows with its dots, the inactive tile and row templates and the bottom row's anchor.
// Places are in the player window's space. Main thread only.
#pragma once

#include "engine/kernel/GameObject.h"
#include "sources/recommendations/RecommendationsWindow.h"

namespace corvalin {

class RecommendationsWindowBuilder {
public:
    static constexpr const char* NAME = "RecommendationsWindow";
    static RecommendationsWindow* Build(engine::GameObject* playerWindow);
};

}  // namespace corvalin
