/*
 * Gathers the label's fields and its rectangle into layout settings and reads every result from a
 * layout cache keyed by them. Setters that affect the preferred size also mark the surrounding
 * layout dirty, while bounds and character corners are converted from the cached result on
 * request.
 */
#include "engine/ui/Text.h"

#include <string>

#include "engine/kernel/Exceptions.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

Vector3 Point(const text::TextPoint& p) { return {p.x, p.y, 0}; }

}  // namespace

Text::Text() : _font(text::FontLibrary::Default()) {}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    SetLayoutDirty();
    _textChanged.Invoke();
}

void Text::SetFont(std::shared_ptr<text::Font> font) {
    // Null is replaced before the comparison, so a null pointer is never stored as the font.
    SetLayoutValue(_font, font ? std::move(font) : text::FontLibrary::Default());
}

void Text::SetFontSize(float size) { SetLayoutValue(_fontSize, size); }
void Text::SetLineSpacing(float spacing) { SetLayoutValue(_lineSpacing, spacing); }
void Text::SetEnableWordWrapping(bool wrap) { SetLayoutValue(_wordWrap, wrap); }

text::TextLayoutSettings Text::Settings() const {
    text::TextLayoutSettings s;
    s.text = _text;
    s.font = _font;
    s.fontSize = _fontSize;
    s.lineSpacing = _lineSpacing;
    s.wordWrap = _wordWrap;
    s.overflow = _overflow;
    // The cast needs both enumerations to keep the same numeric values; change them together.
    s.alignment = static_cast<text::TextAlignment>(_alignment);
    s.pageToDisplay = _pageToDisplay;
    if (const RectTransform* rect = rectTransform()) {
        const Rect r = rect->rect();
        s.rect = {r.x, r.y, r.width, r.height};
    } else {
        // Without a rectangle there is no width to wrap against.
        s.wordWrap = false;
    }
    return s;
}

// Settings are rebuilt on each read, which is how a resized rectangle or a plain setter such as
// SetAlignment takes effect without any dirty flag.
const text::TextInfo& Text::textInfo() const { return _layout.Get(Settings()); }

TextBounds Text::textBounds() const {
    const text::TextInfo& info = textInfo();
    return {Point(info.boundsCenter), Point(info.boundsSize)};
}

CharacterCorners Text::GetCharacterCorners(int index) const {
    const text::TextInfo& info = textInfo();
    // Checked against the layout just read, so an index kept from before a text change may throw
    // here.
    if (index < 0 || index >= info.characterCount()) {
        throw ArgumentOutOfRangeException("Character index " + std::to_string(index) +
                                          " is out of range of " + std::to_string(info.characterCount()) +
                                          " characters.");
    }
    const text::TextCharacterInfo& c = info.characters[static_cast<std::size_t>(index)];
    return {Point(c.topLeft), Point(c.bottomLeft), Point(c.topRight), Point(c.bottomRight)};
}

}  // namespace engine::ui
