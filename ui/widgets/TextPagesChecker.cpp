/*
 * Each new text resets the label and starts a numbered wait for its layout; when the wait ends and
 * its number is still current, the text is measured and, if too tall, paged. The click handlers
 * hold references to the label and buttons, not to this checker.
 */
#include "ui/widgets/TextPagesChecker.h"

#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "engine/kernel/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace corvalin {

namespace {

void Show(const engine::Ref<VRButton>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void ShowUp(const engine::Ref<VRButton>& up, const engine::Ref<engine::ui::Text>& message) {
    if (message) Show(up, message->displayedPage() > 1);
}

void ShowDown(const engine::Ref<VRButton>& down, const engine::Ref<engine::ui::Text>& message) {
    if (message) Show(down, message->displayedPage() < message->pageCount());
}

}  // namespace

void TextPagesChecker::ApplyPagesIfNeeded() {
    // Without this, a reused row would gather one more listener per text, and a single click could
    // turn several pages.
    if (_messageTextScrollUp) _messageTextScrollUp->OnButtonClick.RemoveAllListeners();
    if (_messageTextScrollDown) _messageTextScrollDown->OnButtonClick.RemoveAllListeners();
    if (!_message) return;
    // An earlier text may have left the label in page mode, so it returns to overflow before the
    // new text is measured.
    _message->SetOverflowMode(engine::ui::TextOverflowMode::Overflow);
    _message->SetPageToDisplay(1);

    // Raising the number makes older waits stale. The waits hold the counter weakly, so it expires
    // together with the checker.
    const std::uint64_t generation = ++*_generation;
    std::weak_ptr<std::uint64_t> current = _generation;
    engine::Ref<engine::ui::Text> message = _message;
    auto frames = std::make_shared<int>(0);
    IPromiseExtentions::LogCatch(
        AsyncManager::WaitWhile([current, generation, message, frames] {
            std::shared_ptr<std::uint64_t> now = current.lock();
            if (!now || *now != generation || !message) return false;
            // Tests that see 0 to 4 may go on waiting; the sixth sees 5 and ends the wait.
            if ((*frames)++ >= WAIT_FRAMES) return false;
            // Compares characters, not bytes: "né" takes three bytes in UTF-8 but counts as 2.
            return message->characterCount() != static_cast<int>(engine::text::Utf8Length(message->text()));
        }).Then([this, current, generation] {
            // The counter is checked before this is touched, because an expired one means the
            // checker no longer exists.
            std::shared_ptr<std::uint64_t> now = current.lock();
            // The row (and this checker with it) is gone, or a newer text took over.
            if (!now || *now != generation) return;
            CheckForPages();
        }));
}

void TextPagesChecker::CheckForPages() {
    if (!_message) return;
    const engine::RectTransform* rect = _message->rectTransform();
    // A label without a rectangle is treated as one whose text fits.
    if (!rect || _message->preferredHeight() <= rect->rect().height) {
        Show(_messageTextScrollUp, false);
        Show(_messageTextScrollDown, false);
        return;
    }
    Show(_messageTextScrollUp, false);
    Show(_messageTextScrollDown, true);
    _message->SetOverflowMode(engine::ui::TextOverflowMode::Page);
    engine::Ref<VRButton> up = _messageTextScrollUp;
    engine::Ref<VRButton> down = _messageTextScrollDown;
    engine::Ref<engine::ui::Text> message = _message;
    auto refresh = [up, down, message] {
        ShowUp(up, message);
        ShowDown(down, message);
    };
    // Listeners are added here without removing earlier ones, so this relies on ApplyPagesIfNeeded
    // having cleared them.
    if (up) {
        up->OnButtonClick.AddListener([message, refresh] {
            if (!message) return;
            // On page 1 this leaves the page unchanged, since 1 - 1 is not above 0.
            if (message->displayedPage() - 1 > 0) message->SetPageToDisplay(message->displayedPage() - 1);
            refresh();
        });
    }
    if (down) {
        down->OnButtonClick.AddListener([message, refresh] {
            if (!message) return;
            // With three pages, page 2 moves to 3, and a further click stays there because 3 is
            // below 4.
            if (message->pageCount() >= message->displayedPage() + 1) {
                message->SetPageToDisplay(message->displayedPage() + 1);
            }
            refresh();
        });
    }
}

void TextPagesChecker::CheckUpButton() { ShowUp(_messageTextScrollUp, _message); }

void TextPagesChecker::CheckDownButtton() { ShowDown(_messageTextScrollDown, _message); }

}  // namespace corvalin
