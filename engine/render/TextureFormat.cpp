/*
 * Maps a pixel format to its enumerator's spelling through a switch; a value outside the enum
 * falls past it and yields "Unknown".
 */
#include "engine/render/TextureFormat.h"

namespace engine {

const char* ToString(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8: return "R8";
        case TextureFormat::RG16: return "RG16";
        case TextureFormat::RGB24: return "RGB24";
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::ARGB32: return "ARGB32";
        case TextureFormat::RGB565: return "RGB565";
    }
    return "Unknown";
}

}  // namespace engine
