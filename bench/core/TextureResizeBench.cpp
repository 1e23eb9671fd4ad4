// The photo resize: one tile of a sliced 4096 x 2048 RGBA photo (its 1024 x 512 area) resized to
// the tile size, through the four-pixel loop (width 1024) and the one-pixel loop (width 1022); a
// whole 4 x 4 slicing of that photo through the worker tasks and the pump, which a photo viewer
// waits for; and the whole photo copied at 1:1 by CopyLinear beside stb_image_resize doing the same
// bilinear (triangle filter, clamped edges, linear colour) work on the same bytes, the yardstick the
// copy is held to. Bytes processed are the destination's.
#include <benchmark/benchmark.h>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <memory>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace {

using corvalin::DecodedImage;
using corvalin::PixelRect;
using corvalin::TextureExtensions;

DecodedImage Photo() {
    static const DecodedImage photo = [] {
        DecodedImage made{4096, 2048, 4, 4, std::make_shared<std::vector<std::uint8_t>>(4096u * 2048u * 4u)};
        for (std::size_t i = 0; i < made.Data->size(); ++i) (*made.Data)[i] = static_cast<std::uint8_t>(i * 31 + i / 4096);
        return made;
    }();
    return photo;
}

void Resize(benchmark::State& state, int width) {
    const DecodedImage source = Photo();
    const int height = 512;
    DecodedImage dest{width, height, 4, 4, std::make_shared<std::vector<std::uint8_t>>(std::size_t(width) * height * 4)};
    for (auto _ : state) {
        TextureExtensions::CopyLinear(source, PixelRect{1024, 512, 1024, 512}, dest, PixelRect{0, 0, width, height});
        benchmark::DoNotOptimize(dest.Data->data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(width) * height * 4);
}

void BM_ResizeTile_FourPixelLoop(benchmark::State& state) { Resize(state, 1024); }
void BM_ResizeTile_OnePixelLoop(benchmark::State& state) { Resize(state, 1022); }

constexpr int PHOTO_WIDTH = 4096;
constexpr int PHOTO_HEIGHT = 2048;

void BM_ResizeWholePhoto_CopyLinear(benchmark::State& state) {
    const DecodedImage source = Photo();
    DecodedImage dest{PHOTO_WIDTH, PHOTO_HEIGHT, 4, 4,
                      std::make_shared<std::vector<std::uint8_t>>(source.Data->size())};
    for (auto _ : state) {
        TextureExtensions::CopyLinear(source, PixelRect{0, 0, PHOTO_WIDTH, PHOTO_HEIGHT}, dest,
                                      PixelRect{0, 0, PHOTO_WIDTH, PHOTO_HEIGHT});
        benchmark::DoNotOptimize(dest.Data->data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(dest.Data->size()));
}

void BM_ResizeWholePhoto_StbImageResize(benchmark::State& state) {
    const DecodedImage source = Photo();
    std::vector<std::uint8_t> out(source.Data->size());
    for (auto _ : state) {
        stbir_resize_uint8_generic(source.Data->data(), PHOTO_WIDTH, PHOTO_HEIGHT, 0, out.data(), PHOTO_WIDTH,
                                   PHOTO_HEIGHT, 0, 4, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP,
                                   STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(out.size()));
}

void BM_SlicePhoto4x4(benchmark::State& state) {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    corvalin::AsyncManager::Create();
    const DecodedImage photo = Photo();
    for (auto _ : state) {
        bool done = false;
        TextureExtensions::GetSlicedTextures4X4(photo, true).Then([&](const auto&) { done = true; });
        while (!done) engine::Runtime::Tick(1.0f / 60.0f);
        state.PauseTiming();
        engine::Runtime::Reset();  // releases the 16 tiles
        corvalin::AsyncManager::Create();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * 16 * 1024 * 512 * 4);
    engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_ResizeTile_FourPixelLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeTile_OnePixelLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeWholePhoto_CopyLinear)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResizeWholePhoto_StbImageResize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SlicePhoto4x4)->Unit(benchmark::kMillisecond)->UseRealTime();
