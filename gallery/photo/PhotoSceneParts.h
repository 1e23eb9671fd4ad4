// Small scene-building helpers shared by the photo screens' builders (buttons, labels, thumbnails,
// bars, anchors). Main thread only, inside a scene builder.
#pragma once

#include <string>

#include "engine/kernel/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "gallery/photo/PhotoViewerControlsPane.h"
#include "ui/menus/ErrorHandlingSettings.h"
#include "ui/widgets/VRPages.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRProgressBar.h"

namespace corvalin::photo_scene {

engine::Transform* Anchor(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition);
// A clickable square: collider, image and VRButton.
VRButton* Button(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition, float size);
engine::ui::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition);
engine::ui::RawImage* Thumbnail(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition);
VRProgressBar* ProgressBar(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition);
// The parts of a photo list window under its object: the entries' holder (a 3 x 3 grid that fades
// through its canvas group), page dots with arrows, the error display and the bottom row's anchor.
struct ListParts {
    engine::GameObject* holder = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    VRPages* pages = nullptr;
    ErrorHandlingSettings errorHandlingSettings;
    engine::Transform* bottomPanelTransform = nullptr;
};
ListParts BuildListParts(engine::Transform* window);

// Previous, mode and next buttons in a row.
PhotoViewerControlsPane ControlsPane(engine::Transform* parent);

}  // namespace corvalin::photo_scene
