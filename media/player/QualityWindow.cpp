/*
 * Opens, fills and closes the modal that lets the viewer pick a stream. Open pairs button i with
 * stream i of the given session, and each paired button closes the window again when clicked.
 * Close hides only the content and asks the modal view to close, while the callback given to
 * ShowModal switches off the whole object.
 */
#include "media/player/QualityWindow.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

QualityWindow::QualityWindow(engine::GameObject* content, std::vector<QualityButton*> buttons,
                             engine::Transform* bottomRowTransform)
    : _content(content), _bottomRowTransform(bottomRowTransform) {
    // Null entries are kept as empty references, because a button's place in the list is the index
    // of the stream it offers.
    for (QualityButton* button : buttons) _buttons.emplace_back(button);
}

void QualityWindow::Awake() {
    _modalView = GetComponent<ModalView>();
    if (_modalView) _modalView->SetFadeParams(FadeCanvasParams{0.3f, 0.2f, 1.0f});
    if (_bottomRowTransform) _bottomPanel = BottomPanel::BackRow(_bottomRowTransform.get());
}

void QualityWindow::Open(std::shared_ptr<IVideoPlayerSession> session) {
    gameObject()->SetActive(true);
    engine::Ref<engine::GameObject> object(gameObject());
    if (_modalView) {
        // The callback holds an engine reference instead of a raw pointer, so it does nothing if
        // the object has been destroyed by then.
        _modalView->ShowModal([object] {
            if (object) object->SetActive(false);
        });
    }
    // A null session counts as zero streams, which hides the whole set of buttons.
    const std::size_t streams = session ? session->VideoStreams().size() : 0;
    engine::Ref<QualityWindow> self(this);
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        QualityButton* button = _buttons[i].get();
        if (!button) continue;
        // The window can be opened many times, so listeners left from the last opening go first;
        // otherwise each opening would add one more Close per click.
        button->OnButtonClick.RemoveAllListeners();
        // With 4 buttons and 3 streams, buttons 0 to 2 are offered and button 3 is hidden; with 6
        // streams, streams 4 and 5 get no button.
        if (i < streams) {
            button->Init(i, session);
            button->gameObject()->SetActive(true);
            button->OnButtonClick.AddListener([self] {
                if (self) self->Close();
            });
        } else {
            button->gameObject()->SetActive(false);
        }
    }
    if (_content) _content->SetActive(true);
}

void QualityWindow::Close() {
    // Inactive content means the window is already closed, so a second call does not reach
    // CloseModal again.
    if (!_content || !_content->activeSelf()) return;
    _content->SetActive(false);
    if (_modalView) _modalView->CloseModal();
}

// The modal view and bottom panel are left out here and in the copy constructor, since Awake sets
// them up for each instance.
void QualityWindow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_content);
    map.RemapAll(_buttons);
    map.Remap(_bottomRowTransform);
}

}  // namespace corvalin
