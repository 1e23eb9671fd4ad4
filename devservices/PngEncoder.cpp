/*
 * Checks the pixel buffer and has stb_image_write, compiled into this file with static functions
 * so that it cannot clash with another copy, write the PNG into a string.
 */
#include "devservices/PngEncoder.h"

#include <stdexcept>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace devservices {

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // This check keeps the encoder from reading past the buffer; widening before multiplying
    // avoids int overflow.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::runtime_error("PNG encoding: the pixels do not match the size");
    }
    std::string png;
    // The library takes a plain function pointer, so the lambda captures nothing and gets the
    // string through context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return png;
}

}  // namespace devservices
