// What a text layout depends on: the text, its font and size, spacing, wrapping, overflow and page,
// alignment and the rectangle it is laid out in. Two equal settings give the same layout, which is
// what TextLayoutCache keys on. Any thread: plain value.
#pragma once

#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace engine::text {

// Where the text block sits in its rectangle.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// What happens to lines that do not fit the rectangle's height.
enum class TextOverflowMode {
    Overflow,  // every line is shown, past the rectangle's edges if need be
    Truncate,  // only the lines that fit are shown
    Ellipsis,  // as Truncate, and the last shown line ends in "…"; so does a line wider than the
               // rectangle when word wrap is off
    Page,      // the lines are split into pages of as many lines as fit; one page is shown
};

// The rectangle in the label's local space (x, y = its lower-left corner).
struct TextRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const TextRect&) const = default;
};

struct TextLayoutSettings {
    std::string text;                // UTF-8, laid out as it stands (no markup)
    std::shared_ptr<Font> font;      // must be set
    float fontSize = 36;             // 1 em in the rectangle's units
    float lineSpacing = 1;           // multiple of the font's line height
    bool wordWrap = true;
    TextOverflowMode overflow = TextOverflowMode::Overflow;
    TextAlignment alignment = TextAlignment::UpperLeft;
    int pageToDisplay = 1;           // 1-based; clamped to the pages there are
    TextRect rect;

    bool operator==(const TextLayoutSettings&) const = default;
};

}  // namespace engine::text
