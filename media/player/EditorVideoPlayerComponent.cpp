/*
 * Builds the scene objects of the engine back end, hands their players to a presenter made on
 * demand and drives its drift check from the frame loop. The players must be set before the
 * presenter is first asked for, because it keeps the ones it was made with.
 */
#include "media/player/EditorVideoPlayerComponent.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"

namespace corvalin {

EditorVideoPlayerComponent* EditorVideoPlayerComponent::Build(engine::Transform* parent, bool withAudioPlayer) {
    using engine::GameObject;
    GameObject* root = GameObject::Create(NAME, parent);
    auto* component = root->AddComponent<EditorVideoPlayerComponent>();
    auto* video = GameObject::Create("VideoPlayer", root->transform())->AddComponent<engine::VideoPlayer>();
    engine::VideoPlayer* audio = nullptr;
    if (withAudioPlayer) {
        audio = GameObject::Create("AudioPlayer", root->transform())->AddComponent<engine::VideoPlayer>();
    }
    component->SetPlayers(video, audio);
    return component;
}

void EditorVideoPlayerComponent::SetPlayers(engine::VideoPlayer* videoPlayer, engine::VideoPlayer* audioPlayer) {
    _videoPlayer.Reset(videoPlayer);
    _audioPlayer.Reset(audioPlayer);
}

const std::shared_ptr<EditorVideoPlayer>& EditorVideoPlayerComponent::Presenter() {
    if (!_presenter) _presenter = std::make_shared<EditorVideoPlayer>(_videoPlayer.get(), _audioPlayer.get());
    return _presenter;
}

void EditorVideoPlayerComponent::Update() {
    // Passes frames 0, 31, 62 and so on, about twice a second at 60 frames a second.
    if (engine::Time::frameCount() % SYNC_FRAME_INTERVAL != 0) return;
    // Reads the field and not Presenter(), so the frame loop never creates a presenter too early.
    if (_presenter && _presenter->IsPlaying()) _presenter->CheckTrackSynchronization();
}

void EditorVideoPlayerComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_videoPlayer);
    map.Remap(_audioPlayer);
}

}  // namespace corvalin
