// Turns a long text label into pages with up and down buttons, for the rows of the activity feed and
// of comments. Not a component: the row that owns it calls ApplyPagesIfNeeded after setting the
// label's text. The label starts on page 1 each time, so a reused row does not open a new text on
// the page the old one showed. The check waits for the label to lay out the whole text, counted in
// characters (Unicode scalars) as the label counts them, and at most WAIT_FRAMES frames: after that
// it pages what is laid out, so a text the layout never finishes cannot keep a wait running. A later
// ApplyPagesIfNeeded replaces a wait still running. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class TextPagesChecker {
public:
    static constexpr int WAIT_FRAMES = 5;

    TextPagesChecker() = default;
    TextPagesChecker(VRButton* scrollUp, VRButton* scrollDown, engine::ui::Text* message)
        : _messageTextScrollUp(scrollUp), _messageTextScrollDown(scrollDown), _message(message) {}
    // A copy (the row copied from its template) has waits of its own.
    TextPagesChecker(const TextPagesChecker& other)
        : _messageTextScrollUp(other._messageTextScrollUp), _messageTextScrollDown(other._messageTextScrollDown),
          _message(other._message) {}
    TextPagesChecker& operator=(const TextPagesChecker& other) {
        _messageTextScrollUp = other._messageTextScrollUp;
        _messageTextScrollDown = other._messageTextScrollDown;
        _message = other._message;
        _generation = std::make_shared<std::uint64_t>(0);
        return *this;
    }

    void ApplyPagesIfNeeded();
    // Hides both buttons when the text fits its rectangle; else shows the down button only, switches
    // the label to page mode and wires the buttons to page through it.
    void CheckForPages();
    // Up is shown exactly when the displayed page is above 1.
    void CheckUpButton();
    // Down is shown exactly when the displayed page is below the page count.
    void CheckDownButtton();

    void RemapReferences(const engine::CloneMap& map) {
        map.Remap(_messageTextScrollUp);
        map.Remap(_messageTextScrollDown);
        map.Remap(_message);
    }

private:
    engine::Ref<VRButton> _messageTextScrollUp;
    engine::Ref<VRButton> _messageTextScrollDown;
    engine::Ref<engine::ui::Text> _message;
    // Counts the checks started; a wait whose number is no longer current gives up. Shared with the
    // waits, which may outlive the row.
    std::shared_ptr<std::uint64_t> _generation = std::make_shared<std::uint64_t>(0);
};

}  // namespace corvalin
