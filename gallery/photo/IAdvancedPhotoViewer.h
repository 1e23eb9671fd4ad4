// The photo viewer as its controls command it. Main thread only.
#pragma once

namespace corvalin {

class IAdvancedPhotoViewer {
public:
    virtual ~IAdvancedPhotoViewer() = default;
    virtual void ScrollBackward() = 0;
    virtual void ScrollForward() = 0;
    virtual void ScrollViewMode() = 0;
    virtual void SetAspect(float aspect) = 0;
};

}  // namespace corvalin
