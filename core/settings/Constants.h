// Names of the settings' data assets. Any thread: constants.
#pragma once

namespace corvalin {

struct Constants {
    // The skybox list asset.
    static constexpr const char* STANDART_SKYBOX_LIST = "StandartSkyboxList";
};

}  // namespace corvalin
