/*
 * Builds a one-colour picture in memory, giving the JPEG encoder a callback that fills one row at
 * a time.
 */
#include "tests/support/TestImages.h"

#include "engine/render/JpegEncoder.h"

namespace testsupport {

std::string SolidJpeg(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // The row index goes unused, since rows are identical.
    return engine::EncodeJpeg(width, height, 95, [&](int, std::uint8_t* row) {
        for (int x = 0; x < width; ++x) {
            row[x * 3] = red;
            row[x * 3 + 1] = green;
            row[x * 3 + 2] = blue;
        }
    });
}

}  // namespace testsupport
