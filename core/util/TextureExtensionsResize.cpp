// The bilinear resize and the 4 x 4 slicing of TextureExtensions.
//
// The copy's arithmetic is fixed, because screens compare tiles byte for byte: single-precision
// steps (source size / destination size), positions accumulated by repeated addition, neighbours
// looked up in the flat byte array (the right neighbour of a row's last pixel is the next row's
// first pixel; anything past the end is the array's last pixel), and each blend truncated toward
// zero with its low 8 bits stored. The build compiles this file without floating-point contraction
// (-ffp-contract=off): a fused multiply-add would round the blends differently. Speed comes from
// working the positions out once per copy, skipping the clamps where they cannot bite, blending the
// channels of a pixel side by side (the compiler vectorises that loop) and sharing the rows of a
// large copy with the thread pool; none of it changes an operation or its order.
#include "core/util/TextureExtensions.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "engine/async/ThreadPool.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {

using engine::Promise;
using TexturePtr = TextureExtensions::TexturePtr;

namespace {

// floor() of a position: positions start at 0 and only grow, so truncation gives the same value
// without a call into the maths library.
inline std::int64_t FloorOf(float position) { return static_cast<std::int64_t>(position); }

// What one copy needs, checked once before any byte is touched.
struct CopyPlan {
    const std::uint8_t* src = nullptr;
    std::uint8_t* dst = nullptr;
    std::int64_t rowStride = 0;  // S: source row bytes
    std::int64_t destStride = 0; // D: destination row bytes
    std::int64_t lastPixel = 0;  // M: start of the array's last whole pixel
    std::int64_t srcChannels = 0;
    int channels = 0;            // c: destination channels
    float stepX = 0;
    float stepY = 0;
};

std::string RectText(const PixelRect& r) {
    std::string text = "(";
    for (std::int32_t value : {r.x, r.y, r.width, r.height}) {
        if (text.size() > 1) text += ", ";
        text += std::to_string(value);
    }
    return text += ")";
}

[[noreturn]] void Refuse(const std::string& what) { throw engine::ArgumentException(what); }

// Reads stay inside the source array by the clamp to M; writes must stay inside the destination, so
// its rectangle has to lie within it. The source rectangle must start inside the image.
CopyPlan Plan(const DecodedImage& source, const PixelRect& srcRect, DecodedImage& dest, const PixelRect& dstRect) {
    const int c = dest.Channels;
    if (source.Channels < 1 || !source.Data || source.Data->size() < static_cast<std::size_t>(source.Channels)) {
        Refuse("the source image has no pixels");
    }
    if (c < 1 || c > source.Channels) Refuse("the destination needs 1 to " + std::to_string(source.Channels) + " channels");
    if (srcRect.x < 0 || srcRect.y < 0 || srcRect.width < 0 || srcRect.height < 0 ||
        std::int64_t{srcRect.x} + srcRect.width > source.Width || std::int64_t{srcRect.y} + srcRect.height > source.Height) {
        Refuse("source rectangle " + RectText(srcRect) + " is outside the source image");
    }
    if (dstRect.width > 0 && dstRect.height > 0) {
        if (dstRect.x < 0 || dstRect.y < 0 || std::int64_t{dstRect.x} + dstRect.width > dest.Width ||
            std::int64_t{dstRect.y} + dstRect.height > dest.Height) {
            Refuse("destination rectangle " + RectText(dstRect) + " is outside the destination image");
        }
        const std::int64_t needed = std::int64_t{dest.Width} * dest.Height * c;
        if (!dest.Data || static_cast<std::int64_t>(dest.Data->size()) < needed) {
            Refuse("the destination array is shorter than its image");
        }
    }
    CopyPlan plan;
    plan.src = source.Data->data();
    plan.dst = dest.Data ? dest.Data->data() : nullptr;
    plan.rowStride = std::int64_t{source.Width} * source.Channels;
    plan.destStride = std::int64_t{dest.Width} * c;
    plan.lastPixel = static_cast<std::int64_t>(source.Data->size()) - source.Channels;
    plan.srcChannels = source.Channels;
    plan.channels = c;
    if (dstRect.width > 0) plan.stepX = static_cast<float>(srcRect.width) / static_cast<float>(dstRect.width);
    if (dstRect.height > 0) plan.stepY = static_cast<float>(srcRect.height) / static_cast<float>(dstRect.height);
    return plan;
}

// The positions of one copy. Each is accumulated by repeated single-precision addition from 0,
// column after column and row after row, exactly as the copy loop would step them; the sequence
// depends on nothing else, so it is worked out once and every row (on whichever thread) reads it.
struct Steps {
    std::vector<std::int64_t> columnOffset;  // (srcRect.x + x0) x c: a column's byte offset in its row
    std::vector<float> fx;                   // clamped to 0..1, as the blend clamps it
    std::vector<std::int64_t> rowStart;      // S x (srcRect.y + y0)
    std::vector<float> fy;
    std::int64_t maxColumnOffset = 0;
};

// count positions from 0 in steps of `step`, each added to the last: the byte offset of each
// (scale x (origin + floor)) and its clamped fraction.
void StepPositions(std::size_t count, float step, std::int64_t origin, std::int64_t scale,
                   std::vector<std::int64_t>& offsets, std::vector<float>& fractions) {
    offsets.resize(count);
    fractions.resize(count);
    float position = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const std::int64_t whole = FloorOf(position);
        fractions[n] = std::clamp(position - static_cast<float>(whole), 0.0f, 1.0f);
        offsets[n] = scale * (origin + whole);
        position += step;
    }
}

Steps PlanSteps(const CopyPlan& plan, const PixelRect& srcRect, const PixelRect& dstRect) {
    Steps steps;
    // A rectangle without width or height writes nothing.
    StepPositions(static_cast<std::size_t>(std::max(dstRect.width, 0)), plan.stepX, srcRect.x, plan.channels,
                  steps.columnOffset, steps.fx);
    StepPositions(static_cast<std::size_t>(std::max(dstRect.height, 0)), plan.stepY, srcRect.y, plan.rowStride,
                  steps.rowStart, steps.fy);
    if (!steps.columnOffset.empty()) {
        steps.maxColumnOffset = *std::max_element(steps.columnOffset.begin(), steps.columnOffset.end());
    }
    return steps;
}

// lerp(a, b, t) = a + (b - a) x t with t already clamped; bytes read as 0..255.
inline float Blend(float a, float b, float t) { return a + (b - a) * t; }

inline std::uint8_t Store(float value) { return static_cast<std::uint8_t>(static_cast<std::int32_t>(value)); }

// One destination pixel from its four source pixels. C is the channel count when known at compile
// time (1 to 4; the channel loop then unrolls into one vector of lanes), 0 for any other.
template <int C>
inline void BlendPixel(const std::uint8_t* p00, const std::uint8_t* p01, const std::uint8_t* p10,
                       const std::uint8_t* p11, float fx, float fy, std::uint8_t* __restrict out, int channels) {
    const int count = C > 0 ? C : channels;
    for (int ch = 0; ch < count; ++ch) {
        const float top = Blend(p00[ch], p01[ch], fx);
        const float bottom = Blend(p10[ch], p11[ch], fx);
        out[ch] = Store(Blend(top, bottom, fy));
    }
}

// Destination row i. Where no neighbour of the row can reach past the array's last whole pixel M
// (every row but the last one or two of the source) the clamps to M are no-ops and are skipped.
template <int C>
void CopyRow(const CopyPlan& plan, const Steps& steps, const PixelRect& dstRect, std::int32_t i) {
    const int c = C > 0 ? C : plan.channels;
    const std::int64_t M = plan.lastPixel;
    const std::int64_t rowStart = steps.rowStart[static_cast<std::size_t>(i)];
    const float fy = steps.fy[static_cast<std::size_t>(i)];
    std::uint8_t* out = plan.dst + std::int64_t{dstRect.x} * c + plan.destStride * (dstRect.y + i);
    const std::uint8_t* src = plan.src;
    const std::int64_t* offset = steps.columnOffset.data();
    const float* fx = steps.fx.data();
    const std::int32_t width = dstRect.width;
    if (rowStart + steps.maxColumnOffset + plan.rowStride + plan.srcChannels <= M) {
        const std::uint8_t* row = src + rowStart;
        const std::int64_t sc = plan.srcChannels;
        const std::int64_t S = plan.rowStride;
        for (std::int32_t k = 0; k < width; ++k, out += c) {
            const std::uint8_t* p00 = row + offset[k];
            BlendPixel<C>(p00, p00 + sc, p00 + S, p00 + S + sc, fx[k], fy, out, c);
        }
        return;
    }
    for (std::int32_t k = 0; k < width; ++k, out += c) {
        const std::int64_t p00 = std::min(rowStart + offset[k], M);
        const std::int64_t p01 = std::min(p00 + plan.srcChannels, M);
        const std::int64_t p10 = std::min(p00 + plan.rowStride, M);
        const std::int64_t p11 = std::min(p10 + plan.srcChannels, M);
        BlendPixel<C>(src + p00, src + p01, src + p10, src + p11, fx[k], fy, out, c);
    }
}

template <int C>
void CopyRows(const CopyPlan& plan, const Steps& steps, const PixelRect& dstRect, std::int32_t first,
              std::int32_t end) {
    for (std::int32_t i = first; i < end; ++i) CopyRow<C>(plan, steps, dstRect, i);
}

void CopyRowRange(const CopyPlan& plan, const Steps& steps, const PixelRect& dstRect, std::int32_t first,
                  std::int32_t end) {
    switch (plan.channels) {
        case 1: CopyRows<1>(plan, steps, dstRect, first, end); break;
        case 2: CopyRows<2>(plan, steps, dstRect, first, end); break;
        case 3: CopyRows<3>(plan, steps, dstRect, first, end); break;
        case 4: CopyRows<4>(plan, steps, dstRect, first, end); break;
        default: CopyRows<0>(plan, steps, dstRect, first, end); break;
    }
}

// Copies smaller than this stay on the calling thread: handing rows out costs more than it saves.
constexpr std::int64_t SHARED_COPY_BYTES = std::int64_t{1} << 20;
constexpr std::int32_t ROWS_PER_CHUNK = 16;

// The rows in chunks that the calling thread and helper tasks on the shared pool claim one at a
// time. The caller only ever waits for chunks a running helper has claimed, so it never waits on a
// task still queued behind busy workers (all of them may be copies themselves, as in slicing); a
// helper that starts after every chunk is taken finds nothing and touches nothing.
void CopyAllRows(const CopyPlan& plan, const Steps& steps, const PixelRect& dstRect) {
    const std::int32_t rows = dstRect.height;
    const std::int64_t bytes = std::int64_t{dstRect.width} * rows * plan.channels;
    const std::int32_t chunks = (rows + ROWS_PER_CHUNK - 1) / ROWS_PER_CHUNK;
    engine::ThreadPool& pool = engine::ThreadPool::Shared();
    if (bytes < SHARED_COPY_BYTES || chunks < 2 || pool.threadCount() < 1) {
        CopyRowRange(plan, steps, dstRect, 0, rows);
        return;
    }
    struct Shared {
        std::atomic<std::int32_t> next{0};
        std::atomic<std::int32_t> finished{0};
        std::mutex lock;
        std::condition_variable allFinished;
    };
    auto shared = std::make_shared<Shared>();
    // Claims and copies chunks until none is left; the caller's plan, steps and rectangle outlive
    // every claimed chunk, since the caller waits for all of them.
    auto work = [shared, &plan, &steps, &dstRect, rows, chunks] {
        for (std::int32_t chunk; (chunk = shared->next.fetch_add(1, std::memory_order_relaxed)) < chunks;) {
            const std::int32_t first = chunk * ROWS_PER_CHUNK;
            CopyRowRange(plan, steps, dstRect, first, std::min(first + ROWS_PER_CHUNK, rows));
            if (shared->finished.fetch_add(1, std::memory_order_acq_rel) + 1 == chunks) {
                std::lock_guard<std::mutex> guard(shared->lock);
                shared->allFinished.notify_all();
            }
        }
    };
    const std::size_t helpers = std::min<std::size_t>(pool.threadCount(), static_cast<std::size_t>(chunks - 1));
    for (std::size_t h = 0; h < helpers; ++h) {
        pool.Run([work] { work(); });
    }
    work();
    std::unique_lock<std::mutex> guard(shared->lock);
    shared->allFinished.wait(guard, [&] { return shared->finished.load(std::memory_order_acquire) == chunks; });
}

// The one-pixel and the four-pixel forms step the same positions in the same order and blend each
// pixel the same way, so both come down to the same rows.
void Copy(const CopyPlan& plan, const PixelRect& srcRect, const PixelRect& dstRect) {
    const Steps steps = PlanSteps(plan, srcRect, dstRect);
    CopyAllRows(plan, steps, dstRect);
}

}  // namespace

void TextureExtensions::CopyLinear(const DecodedImage& source, PixelRect srcRect, DecodedImage& dest,
                                   PixelRect dstRect) {
    if (dest.Width % 4 == 0 && dstRect.width % 4 == 0) {
        CopyLinear4(source, srcRect, dest, dstRect);
        return;
    }
    const CopyPlan plan = Plan(source, srcRect, dest, dstRect);
    if (dstRect.height > 0) Copy(plan, srcRect, dstRect);
}

void TextureExtensions::CopyLinear4(const DecodedImage& source, PixelRect srcRect, DecodedImage& dest,
                                    PixelRect dstRect) {
    if (dstRect.width % 4 != 0) Refuse("the four-pixel copy needs a destination width that is a multiple of 4");
    const CopyPlan plan = Plan(source, srcRect, dest, dstRect);
    if (dstRect.height > 0) Copy(plan, srcRect, dstRect);
}

Promise<TextureExtensions::Bytes> TextureExtensions::GetResizedBytes(const DecodedImage& image, PixelRect sourceRect,
                                                                     PixelSize resultSize) {
    GetResizedParams params{image, sourceRect, resultSize};
    return AsyncManager::ExecuteOnAnotherThreadBoxed(
        std::move(params), [](BoxingCache<GetResizedParams>::Boxed& box) -> Bytes {
            // The pooled box outlives the task: it must not keep the (large) source array alive.
            GetResizedParams params = std::move(box.Value);
            box.Value = {};
            const PixelSize size = params.ResultSize;
            if (size.width < 0 || size.height < 0) Refuse("the result size must not be negative");
            DecodedImage dest;
            dest.Channels = params.Img.Channels;
            dest.SourceChannels = params.Img.SourceChannels;
            dest.Width = size.width;
            dest.Height = size.height;
            dest.Data = std::make_shared<Bytes>(static_cast<std::size_t>(std::max(dest.Channels, 0)) * size.width *
                                                size.height);
            CopyLinear(params.Img, params.SourceRect, dest, PixelRect{0, 0, size.width, size.height});
            return std::move(*dest.Data);
        });
}

PixelSize TextureExtensions::SliceTileSize(std::int32_t width, std::int32_t height) {
    const std::int32_t longSide = std::max(width, height);
    const std::int32_t tileMax = longSide >= 4096 ? 1024 : longSide / 4;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (aspect < 1) return {static_cast<std::int32_t>(aspect * static_cast<float>(tileMax)), tileMax};
    return {tileMax, static_cast<std::int32_t>(static_cast<float>(tileMax) / aspect)};
}

Promise<std::vector<TexturePtr>> TextureExtensions::GetSlicedTextures4X4(const DecodedImage& image,
                                                                         bool makeNoLongerReadable) {
    if (image.Width <= 0 || image.Height <= 0) {
        return Promise<std::vector<TexturePtr>>::Rejected(engine::ArgumentException("the image has no size"));
    }
    const PixelSize tile = SliceTileSize(image.Width, image.Height);
    engine::Debug::Log("slice wil have size: (" + std::to_string(tile.width) + ", " + std::to_string(tile.height) + ")");
    const std::int32_t tileW = image.Width / 4;
    const std::int32_t tileH = image.Height / 4;
    std::vector<Promise<TexturePtr>> tiles;
    tiles.reserve(16);
    for (std::int32_t r = 0; r < 4; ++r) {
        for (std::int32_t col = 0; col < 4; ++col) {
            PixelRect area{col * tileW, r * tileH, col == 3 ? image.Width - 3 * tileW : tileW,
                           r == 3 ? image.Height - 3 * tileH : tileH};
            tiles.push_back(GetResizedBytes(image, area, tile).Then([channels = image.Channels, tile, makeNoLongerReadable](const Bytes& bytes) {
                return MakeRawTexture(channels, tile.width, tile.height, true, makeNoLongerReadable, bytes);
            }));
        }
    }
    return Promise<TexturePtr>::All(std::move(tiles));
}

}  // namespace corvalin
