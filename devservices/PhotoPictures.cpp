/*
 * Draws pictures from an id alone: the id is hashed to a hue, a colour is worked out at each pixel
 * centre, and Encode turns the pixels into JPEG bytes in memory. Tile and Preview sample the same
 * Panorama function with the same hue, so tiles join at their borders and agree with the preview.
 */
#include "devservices/PhotoPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace devservices {
namespace {

// Channels run from 0 to 1; Encode clamps what falls outside.
struct Rgb {
    double r, g, b;
};

// The channels share one trapezoid over the hue circle, two sixths apart, and stay at 0.35 of the
// light or above. Hue 0 with light 1 gives (0.35, 1, 1).
Rgb HueColour(double hue, double light) {
    auto channel = [&](double shift) {
        double k = std::fmod(hue * 6 + shift, 6.0);
        double v = std::clamp(std::min(k, 4 - k), 0.0, 1.0);
        return light * (0.35 + 0.65 * v);
    };
    return {channel(5), channel(3), channel(1)};
}

double HueOf(const std::string& key) {
    return static_cast<double>(std::hash<std::string>{}(key) % 360) / 360.0;
}

// The panorama at (u, v), both 0..1 (u around the viewer, v from the bottom up).
Rgb Panorama(double hue, double u, double v) {
    Rgb sky = HueColour(hue, 0.95), ground = HueColour(std::fmod(hue + 0.4, 1.0), 0.45);
    // t is 0 at the horizon and 1 at the top, so the sky goes from a pale tint to the full hue.
    double t = std::clamp((v - 0.45) / 0.55, 0.0, 1.0);
    Rgb colour = v < 0.45 ? ground : Rgb{sky.r * t + 1.0 * (1 - t) * 0.8, sky.g * t + 0.9 * (1 - t), sky.b * t + 0.8 * (1 - t)};
    // u wraps around, so the distance is the shorter way round. The factor 4 below suits a picture
    // twice as wide as high: in the 128 x 64 preview the sun is about 4 pixels in radius both
    // ways.
    double du = std::min(std::fabs(u - 0.3), 1 - std::fabs(u - 0.3)), dv = v - 0.75;
    if (du * du * 4 + dv * dv < 0.004) colour = {1.0, 0.95, 0.6};  // the sun
    if (std::fabs(v - 0.45) < 0.01) colour = {0.2, 0.2, 0.2};         // the horizon
    return colour;
}

std::string Encode(int width, int height, const std::function<Rgb(int, int)>& pixel) {
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb c = pixel(x, y);
            unsigned char* p = &rows[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<unsigned char>(std::clamp(c.r, 0.0, 1.0) * 255);
            p[1] = static_cast<unsigned char>(std::clamp(c.g, 0.0, 1.0) * 255);
            p[2] = static_cast<unsigned char>(std::clamp(c.b, 0.0, 1.0) * 255);
        }
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With out null, libjpeg allocates the buffer; out and size are final only after
    // jpeg_finish_compress, and jpeg_destroy_compress does not free out.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rows[static_cast<std::size_t>(info.next_scanline) * width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

}  // namespace

std::string PhotoPictures::Tile(const std::string& slideId, int countX, int countY, int x, int y) {
    if (countX < 1 || countY < 1 || countX > 64 || countY > 64 || x < 0 || y < 0 || x >= countX || y >= countY) {
        return {};
    }
    const double hue = HueOf(slideId);
    return Encode(TILE_SIZE, TILE_SIZE, [&](int px, int py) {
        double u = (x + (px + 0.5) / TILE_SIZE) / countX;
        // In a grid two tiles high, the top row of tile y = 0 lies just below v = 0.5 and the
        // bottom row of y = 1 just above it.
        double v = (y + 1 - (py + 0.5) / TILE_SIZE) / countY;  // image rows run top down
        return Panorama(hue, u, v);
    });
}

std::string PhotoPictures::Preview(const std::string& slideId) {
    const double hue = HueOf(slideId);
    return Encode(128, 64, [&](int px, int py) { return Panorama(hue, (px + 0.5) / 128, 1 - (py + 0.5) / 64); });
}

std::string PhotoPictures::Avatar(const std::string& userId) {
    Rgb colour = HueColour(HueOf(userId), 0.9);
    return Encode(32, 32, [&](int px, int py) {
        double dx = px - 15.5, dy = py - 15.5;
        // 196 is 14 squared: a disc of radius 14 around the centre of the 32 pixel square, on
        // white.
        return dx * dx + dy * dy < 196 ? colour : Rgb{1, 1, 1};
    });
}

}  // namespace devservices
