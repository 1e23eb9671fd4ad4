/*
 * Maps an environment type to a string literal that the caller must not free; a value outside the
 * four cases gives "?".
 */
#include "ui/navigation/EnvironmentType.h"

namespace corvalin {

const char* ToString(EnvironmentType type) {
    switch (type) {
        case EnvironmentType::Skybox: return "Skybox";
        case EnvironmentType::VideoEnvironment: return "VideoEnvironment";
        case EnvironmentType::PhotoViewer: return "PhotoViewer";
        case EnvironmentType::VimblaViewer: return "VimblaViewer";
    }
    return "?";
}

}  // namespace corvalin
