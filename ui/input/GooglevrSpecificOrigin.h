// The phone-headset platform's extra origin: the platform reports the Android back key as Escape,
// which becomes the close-application button on the frame the key goes down (down and up both answer
// key-down; neither waits for the key to go up). Main thread only.
#pragma once

#include "engine/input/Input.h"
#include "ui/input/InputOrigins.h"

namespace corvalin {

class GooglevrSpecificOrigin : public ICloseButtonOrigin {
public:
    bool CheckCloseDown() override { return engine::Input::GetKeyDown(engine::KeyCode::Escape); }
    bool CheckCloseUp() override { return engine::Input::GetKeyDown(engine::KeyCode::Escape); }
};

}  // namespace corvalin
