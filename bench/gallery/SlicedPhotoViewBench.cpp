// The photo viewer's load: SlicedPhotoView.SliceFileByUrl of a 4096 x 2048 JPEG, timed until its 16
// tiles are on the grid (the decode on the Android side's decoder thread, polled once a frame, and the
// 16 tile resizes on pool tasks, with frames ticked at once as fast as they come). The iteration time
// is the view's; "vs_stb" is its ratio to a plain stb_image decode of the same file plus 16
// stb_image_resize tile resizes to the same tile size, measured in the same loop. Two warm-up rounds
// of both run before the timed ones; the timed ones run for at least 5 s of the view's time.
#include <benchmark/benchmark.h>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Runtime.h"
#include "gallery/photo/SlicedPhotoView.h"

namespace {

constexpr int WIDTH = 4096;
constexpr int HEIGHT = 2048;

std::string PhotoFile() {
    static const std::string path = [] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "corvalin-bench-photo-4096x2048.jpg").string();
        std::vector<std::uint8_t> pixels(std::size_t(WIDTH) * HEIGHT * 3);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>((i * 31 + i / 4096) & 0xFF);
        stbi_write_jpg(file.c_str(), WIDTH, HEIGHT, 3, pixels.data(), 90);
        return file;
    }();
    return path;
}

// Decode, then each of the 16 tiles resized from its part of the picture to the common tile size.
void Reference(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    const corvalin::PixelSize tile = corvalin::TextureExtensions::SliceTileSize(width, height);
    std::vector<std::uint8_t> out(std::size_t(tile.width) * tile.height * 4);
    const int partWidth = width / 4, partHeight = height / 4;
    for (int k = 0; k < 16; ++k) {
        const int column = k % 4, row = k / 4;
        const int w = column == 3 ? width - 3 * partWidth : partWidth;
        const int h = row == 3 ? height - 3 * partHeight : partHeight;
        const stbi_uc* part = pixels + (std::size_t(row) * partHeight * width + std::size_t(column) * partWidth) * 4;
        stbir_resize_uint8_generic(part, w, h, width * 4, out.data(), tile.width, tile.height, 0, 4,
                                   STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE,
                                   STBIR_COLORSPACE_LINEAR, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    stbi_image_free(pixels);
}

void ShowOnce(corvalin::SlicedPhotoView* view, const std::string& path) {
    view->SliceFileByUrl(path);
    while (view->IsLoading()) engine::Runtime::Tick(1.0f / 60.0f);
}

void BM_SliceFileByUrl(benchmark::State& state) {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    android_side::Device device;
    corvalin::AsyncManager::Create();
    const std::string path = PhotoFile();
    corvalin::SlicedPhotoView* view = corvalin::SlicedPhotoView::Build(nullptr);
    for (int i = 0; i < 2; ++i) {
        Reference(path);
        ShowOnce(view, path);
    }
    double viewSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Reference(path);
        const auto middle = std::chrono::steady_clock::now();
        ShowOnce(view, path);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - middle).count();
        referenceSeconds += std::chrono::duration<double>(middle - start).count();
        viewSeconds += seconds;
        state.SetIterationTime(seconds);
        if (view->TextureArray().size() != 16) state.SkipWithError("the picture was not shown");
    }
    state.counters["vs_stb"] = referenceSeconds > 0 ? viewSeconds / referenceSeconds : 0;
    state.SetItemsProcessed(state.iterations());
    engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_SliceFileByUrl)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);
