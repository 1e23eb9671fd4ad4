/*
 * Binds a quality button to one stream of a session by its index.
 */
#include "media/player/QualityButton.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

void QualityButton::Init(std::size_t index, std::shared_ptr<IVideoPlayerSession> session) {
    if (_label) _label->SetText(session->VideoStreams()[index].Quality());
    // The mark is set only here, so Init has to run again for it to follow a switch.
    if (_overlay) _overlay->SetActive(index == session->CurrentVideoStreamIndex());
    OnButtonClick.RemoveAllListeners();
    OnButtonClick.AddListener([session = std::move(session), index] { session->SetCurrentVideoStreamIndex(index); });
}

}  // namespace corvalin
