// The result of laying out a text: one entry per character (Unicode scalar) of the text, in order,
// the lines and pages, and the sizes a layout system asks for. Positions are in the label's local
// space, y up. Any thread: plain value.
#pragma once

#include <vector>

namespace engine::text {

struct TextPoint {
    float x = 0;
    float y = 0;
    bool operator==(const TextPoint&) const = default;
};

struct TextCharacterInfo {
    char32_t character = 0;
    int lineNumber = 0;  // 0-based
    int pageNumber = 0;  // 0-based; always 0 outside page mode
    // Drawn: has ink, lies on the displayed page and is not cut off by truncation or an ellipsis.
    bool isVisible = false;
    // Corners of the character's box: left and right are the edges of its ink (both at the pen
    // position for white space and control characters), top and bottom the line's ascender and
    // descender. Characters of pages not displayed are placed as their page would be.
    TextPoint topLeft, bottomLeft, topRight, bottomRight;
    float origin = 0;    // pen position (x) before the character
    float xAdvance = 0;  // pen position (x) after it
    float baseline = 0;  // y of the line's baseline
};

struct TextLineInfo {
    int firstCharacter = 0;
    int characterCount = 0;  // includes trailing white space and the line break, if any
    int pageNumber = 0;
    float width = 0;         // pen advance of the line without trailing white space
    float baseline = 0;
};

struct TextInfo {
    std::vector<TextCharacterInfo> characters;
    std::vector<TextLineInfo> lines;  // empty for an empty text
    int pageCount = 1;
    int displayedPage = 1;            // 1-based, the clamped page shown in page mode

    // Width of the widest line with word wrap off; height of every line with the current wrapping.
    float preferredWidth = 0;
    float preferredHeight = 0;

    // Box of what is shown (the characters' ink and advance boxes, the ellipsis); for nothing shown,
    // size 0 at the place where the first character would go.
    TextPoint boundsCenter;
    TextPoint boundsSize;

    // The "…" that ends each cut line, in line order.
    bool hasEllipsis = false;
    std::vector<TextCharacterInfo> ellipses;

    int characterCount() const { return static_cast<int>(characters.size()); }
};

}  // namespace engine::text
