// Scene builder of the main scene's text input panel: hidden at first, its canvas straight ahead of
// the viewer at PANEL_DISTANCE with the text field on top, the 35 keys of the in-VR keyboard (or,
// in its place, the voice-input button) below it, Submit, Clear, Cancel and the keyboard switch to
// the right, the reaction row to the left and the pinyin candidate bar over the field. Building it
// opens the pinyin decoder once (PinyinManager.Init); where the decoder cannot be opened the bar
// offers the typed text and the punctuation lists only. Main thread only.
#pragma once

#include <vector>

#include "engine/kernel/Transform.h"
#include "ui/text/KeyboardKeyComponent.h"
#include "ui/text/TextInputComponent.h"
#include "ui/text/pinyin/CandidateMenuPanel.h"
#include "ui/text/pinyin/PinyinCandidateProvider.h"

namespace corvalin {

inline constexpr const char* TEXT_INPUT_PANEL = "TextInput";
// The switch between the keyboard and the microphone.
inline constexpr const char* TEXT_INPUT_SWITCH = "KeyboardSwitch";
// World z of the panel's canvas at its default placement: beyond the gaze ray's start.
inline constexpr float PANEL_DISTANCE = 10.0f;
// World y of its canvas: the keys just below the eyes, above the windows' bottom buttons.
inline constexpr float PANEL_HEIGHT = -0.5f;

// What the builder made; the scene owns all of it.
struct TextInputPanel {
    TextInputComponent* panel = nullptr;
    TextInputComponent::Parts parts;
    std::vector<KeyboardKeyComponent*> keys;  // in key order
    PinyinCandidateProvider* candidateProvider = nullptr;
    CandidateMenuPanel* candidateBar = nullptr;
};

// Builds the panel under `parent` (the scene root when null).
TextInputPanel BuildTextInputPanel(engine::Transform* parent = nullptr);

}  // namespace corvalin
