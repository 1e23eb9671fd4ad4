/*
 * Measures a ray cast against a scene of boxes, the decoding of a JPEG, and the loading of that
 * same JPEG into a texture. The picture is encoded in memory on first use and shared by the two
 * image benchmarks, which both fetch it before their timed loops. The ray cast and the texture
 * load also mark the main thread and reset Runtime before and after.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture2D.h"

// Only the benchmark encodes images; the encoder is outside code, its warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// The input pipeline's per-frame ray cast: 1,000 boxes (turned and scaled panels around the viewer,
// 40 of them stacked along the gaze), up to 20 hits within 5000 units.
void BM_Raycast20HitsOf1000Boxes(benchmark::State& state) {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* object = engine::GameObject::Create("panel");
        engine::Transform* t = object->transform();
        if (i < 40) {
            // These 40 stand on the ray's axis, one unit apart from z = 2 to z = 41, twice as many
            // as the hit buffer has room for.
            t->SetPosition({0.0f, 0.0f, 2.0f + static_cast<float>(i)});
        } else {
            float angle = static_cast<float>(i) * 7.3f;
            t->SetRotation(engine::Quaternion::Euler(0.0f, angle, 0.0f));
            // The rotation must be set first, because forward() gives the direction in which the
            // box is pushed out. Box 50 has angle 365 and distance 3 + 50 % 17 = 19; the added 5
            // lifts it above the ray's height.
            t->SetPosition(t->forward() * (3.0f + static_cast<float>(i % 17)) + engine::Vector3(0, 5.0f, 0));
        }
        t->SetLocalScale({1.5f, 1.0f, 0.1f});
        object->AddComponent<engine::BoxCollider>();
    }
    engine::RaycastHit hits[20];
    engine::Ray gaze({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    int count = 0;
    for (auto _ : state) {
        count = engine::Physics::RaycastNonAlloc(gaze, hits, 20, 5000.0f);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = count;
    engine::Runtime::Reset();
}
BENCHMARK(BM_Raycast20HitsOf1000Boxes);

// A 2048 x 1024 photo-like JPEG (smooth gradients with fine detail), made in memory.
const std::vector<std::uint8_t>& Jpeg2048x1024() {
    // Built on the first call and kept for the life of the process, so a caller must fetch it
    // outside its timed loop or the encoding is timed too.
    static const std::vector<std::uint8_t> bytes = [] {
        const int width = 2048;
        const int height = 1024;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Rows are packed with three bytes a pixel: pixel (1, 1) starts at byte (1 * 2048
                // + 1) * 3 = 6147.
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
                p[0] = static_cast<std::uint8_t>(x / 8);
                p[1] = static_cast<std::uint8_t>(y / 4);
                // The cast keeps the low eight bits. At x = 100, y = 10 the sum is 830, the
                // exclusive or with 12 gives 818, and 50 is stored.
                p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) ^ (x >> 3));
            }
        }
        std::vector<std::uint8_t> out;
        stbi_write_jpg_to_func(
            [](void* context, void* data, int size) {
                // The encoder hands over its output in pieces, so each is appended in turn. The
                // vector comes in through the context pointer because a lambda with captures can't
                // become a plain function pointer.
                auto* sink = static_cast<std::vector<std::uint8_t>*>(context);
                auto* begin = static_cast<std::uint8_t*>(data);
                sink->insert(sink->end(), begin, begin + size);
            },
            &out, width, height, 3, pixels.data(), 90);
        return out;
    }();
    return bytes;
}

void BM_DecodeJpeg2048x1024(benchmark::State& state) {
    const auto& jpeg = Jpeg2048x1024();
    for (auto _ : state) {
        auto image = engine::ImageDecoder::Decode(jpeg, 3);
        benchmark::DoNotOptimize(image);
    }
    state.counters["bytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(BM_DecodeJpeg2048x1024)->Unit(benchmark::kMillisecond);

// The same through a texture, as downloaded pictures are loaded: decode, turn the rows, upload.
void BM_TextureLoadImageJpeg2048x1024(benchmark::State& state) {
    engine::MarkMainThread();
    engine::Runtime::Reset();
    const auto& jpeg = Jpeg2048x1024();
    // Created once, so the loop times loading into an existing texture and not the making of one.
    auto texture = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
    for (auto _ : state) {
        bool loaded = texture->LoadImage(jpeg, true);
        benchmark::DoNotOptimize(loaded);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_TextureLoadImageJpeg2048x1024)->Unit(benchmark::kMillisecond);

}  // namespace
