// Lays a text out in a rectangle with real font metrics: glyph advances and kerning from the font's
// faces (per-character fallback), greedy word wrap at white space and around CJK characters (a word
// wider than the rectangle is broken between characters), "\n" as a hard break, white space hanging
// past the right edge, then overflow, pages, ellipsis and alignment. Main thread only (fonts are).
#pragma once

#include <cstdint>

#include "engine/text/TextInfo.h"
#include "engine/text/TextLayoutSettings.h"

namespace engine::text {

class TextLayout {
public:
    // `settings.font` must be set.
    static TextInfo Build(const TextLayoutSettings& settings);
};

// The last layout of one label, rebuilt only when its settings change, so that reading a label's
// metrics every frame costs a comparison.
class TextLayoutCache {
public:
    const TextInfo& Get(const TextLayoutSettings& settings);
    void Invalidate() { _valid = false; }
    // How many layouts this cache has built (tests and benchmarks read it).
    std::uint64_t buildCount() const { return _builds; }

private:
    TextLayoutSettings _settings;
    TextInfo _info;
    bool _valid = false;
    std::uint64_t _builds = 0;
};

}  // namespace engine::text
