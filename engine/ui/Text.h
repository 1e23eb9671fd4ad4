// A text label: UTF-8 text laid out with real font metrics in its RectTransform's rectangle. Main
// thread only.
//
// The text is shown as it stands: there is no markup, so names, comments and server messages can
// never restyle a label. Every read of the layout (preferred size, bounds, pages, characters) lays
// the text out if anything it depends on changed since the last read (text, font, size, spacing,
// wrapping, overflow, page, alignment, rectangle), and costs a comparison otherwise. On an object
// without a RectTransform the label lays out on one line from its origin.
//
// A label is a layout element: preferred width is the text's width on one line, preferred height the
// height of its lines at the current width. Changing what those depend on marks the layout around
// the label for rebuild.
#pragma once

#include <memory>
#include <string>

#include "engine/kernel/Event.h"
#include "engine/math/Vector3.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

using TextOverflowMode = text::TextOverflowMode;

// Centre and size of the shown text in the label's local space.
struct TextBounds {
    Vector3 center;
    Vector3 size;
};

// Corners of one character's box in the label's local space (see text::TextCharacterInfo).
struct CharacterCorners {
    Vector3 topLeft;
    Vector3 bottomLeft;
    Vector3 topRight;
    Vector3 bottomRight;
};

class Text : public MaskableGraphic, public ILayoutElement {
public:
    // Uses the default font; throws engine::FileNotFoundException when its files are missing.
    Text();
    // A copy shares the font and has no textChanged listeners.
    Text(const Text& other) = default;

    const std::string& text() const { return _text; }
    // Raises textChanged when the text differs.
    void SetText(std::string text);
    Event<>& textChanged() { return _textChanged; }

    const std::shared_ptr<text::Font>& font() const { return _font; }
    // Null restores the default font.
    void SetFont(std::shared_ptr<text::Font> font);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool enableWordWrapping() const { return _wordWrap; }
    void SetEnableWordWrapping(bool wrap);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    TextOverflowMode overflowMode() const { return _overflow; }
    void SetOverflowMode(TextOverflowMode mode) { _overflow = mode; }
    // The page asked for in page mode, 1-based, as set; displayedPage() is the one shown.
    int pageToDisplay() const { return _pageToDisplay; }
    void SetPageToDisplay(int page) { _pageToDisplay = page; }

    // Laid-out results.
    const text::TextInfo& textInfo() const;
    int characterCount() const { return textInfo().characterCount(); }
    int pageCount() const { return textInfo().pageCount; }
    int displayedPage() const { return textInfo().displayedPage; }
    TextBounds textBounds() const;
    // Throws engine::ArgumentOutOfRangeException for an index outside 0 .. characterCount() - 1.
    CharacterCorners GetCharacterCorners(int index) const;
    // Lays the text out now (reads are always current; this makes the cost happen here).
    void ForceLayoutUpdate() const { textInfo(); }

    // Layout element.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return textInfo().preferredWidth; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return textInfo().preferredHeight; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

private:
    text::TextLayoutSettings Settings() const;
    template <typename T>
    void SetLayoutValue(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        SetLayoutDirty();
    }

    std::string _text;
    std::shared_ptr<text::Font> _font;
    float _fontSize = 36;
    float _lineSpacing = 1;
    bool _wordWrap = true;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    TextOverflowMode _overflow = TextOverflowMode::Overflow;
    int _pageToDisplay = 1;
    Event<> _textChanged;
    mutable text::TextLayoutCache _layout;
};

}  // namespace engine::ui
