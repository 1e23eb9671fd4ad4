// One entry of the browser's bookmark carousel as the carousel binds it. Main thread only.
#pragma once

#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class IBrowserBookmarkView {
public:
    virtual ~IBrowserBookmarkView() = default;
    virtual engine::ui::RawImage* ThumbImg() const = 0;
    virtual engine::ui::Text* TitleText() const = 0;
    virtual engine::ui::Text* UrlText() const = 0;
    virtual VRButton* NavButton() const = 0;
    // The local vertical position of the entry's moving part.
    virtual float Offset() const = 0;
    virtual void SetOffset(float offset) = 0;
};

}  // namespace corvalin
