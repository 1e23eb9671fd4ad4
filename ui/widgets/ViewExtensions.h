// Operations that fill the labels, buttons and images of item views. The view argument only names
// the caller; a null label, button or image is skipped. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/async/Promise.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ConditionalButton.h"
#include "ui/widgets/IView.h"
#include "ui/widgets/VRButton.h"

namespace engine {
class Component;
}

namespace corvalin {

class ViewExtensions {
public:
    // The size every picture loaded by LoadImage (other than a GIF) is resized to; the aspect ratio
    // is not kept.
    static constexpr int IMAGE_WIDTH = 320;
    static constexpr int IMAGE_HEIGHT = 200;

    static void SetText(IView* view, const std::string& text, engine::ui::Text* label);
    static void SetCount(IView* view, std::int64_t count, engine::ui::Text* label);
    // Replaces the button's code listeners by one that runs the action.
    static void SetAction(IView* view, std::function<void()> action, VRButton* button);
    // The duration in milliseconds as minutes:seconds (hours in front from one hour on).
    static void SetDuration(IView* view, std::int64_t duration, engine::ui::Text* label);
    static void SetCondition(IView* view, bool isVideo, ConditionalButton* conditionalButton);

    // Loads the picture at an http(s) address into the image: an empty address resolves at once.
    // Any other address (relative, file://, another scheme) rejects with "Couldn't create correct uri
    // from "<url>"" before anything is sent. A reply outside 200-299 and 304, or none, rejects with
    // "[<status or NO RESPONSE>] Error! <reply text (first 1 KiB) or NO RESPONSE>\nInitial URL is
    // <url>". An address ending in ".gif" (case-sensitive) is decoded by the bitmap decoder and
    // shown at its size; any other is decoded by the engine (PNG or JPEG, within its pixel limit;
    // other bytes reject) and resized to IMAGE_WIDTH x IMAGE_HEIGHT on a worker. The component is
    // not used; the image is skipped if it is gone when the picture is ready.
    static engine::Promise<> LoadImage(engine::Component* component, const std::string& url,
                                       engine::ui::RawImage* rawImage);

    // http or https (any case) with a host: the addresses LoadImage sends a request for.
    static bool IsHttpAddress(const std::string& url);
};

}  // namespace corvalin
