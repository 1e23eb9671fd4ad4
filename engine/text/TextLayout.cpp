/*
 * Lays out a text in a rectangle by fixed steps: measure the characters, break them into lines,
 * spread the lines over pages, cut lines for an ellipsis, place the boxes and take the bounds of
 * what is shown. Builder keeps the intermediate results in members, and later steps read what
 * earlier ones left there. Measurements, pen positions and resulting characters share one index,
 * and lines are ranges over it. TextLayoutCache keeps the latest result until the settings differ.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/kernel/MainThread.h"
#include "engine/text/Utf8.h"

namespace engine::text {

namespace {

constexpr char32_t ELLIPSIS = U'\u2026';
constexpr int TAB_SPACES = 4;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }
// Line breaks, carriage returns and the other C0 controls: no width, no ink.
bool IsControl(char32_t c) { return (c < 0x20 && c != U'\t') || c == 0x7F; }
// Scripts written without spaces, where a line may break before or after any character.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Tolerance for comparing summed floats with an extent, relative above 1 and fixed below. For a
// width of 200 it is 0.002, so rounding does not wrap a line that fits exactly.
float Slack(float extent) { return 1e-5f * std::max(1.0f, std::abs(extent)); }

// What one character contributes to a line, kept apart from its position so that wrapping can move
// it without measuring again.
struct Measured {
    char32_t c = 0;
    const Font::Glyph* glyph = nullptr;  // none for control characters
    float advance = 0;
    float kernBefore = 0;  // with the previous character of the same hard line
    bool space = false;
    bool control = false;
    bool ink = false;
};

// A range of characters, filled in stages: BreakLines sets the range and width, AssignPages the
// page and whether it is shown, ApplyEllipses the cut, and Place the final position.
struct Line {
    int first = 0;
    int end = 0;           // one past the last character
    float width = 0;       // without trailing white space
    int page = 0;
    int indexInBlock = 0;  // position among the lines of its page
    bool shown = true;
    int cut = 0;           // characters from here on are cut off (== end when none are)
    bool ellipsis = false;
    float displayWidth = 0;
    float xStart = 0;
    float baseline = 0;
};

// Good for one layout, as Run moves the result out. It holds references to the settings and the
// font, which must outlive it.
class Builder {
public:
    // The floor on the line height keeps it positive, because AssignPages divides by it.
    explicit Builder(const TextLayoutSettings& s)
        : _s(s), _font(*s.font), _size(s.fontSize),
          _lineHeight(std::max(_font.lineHeight() * s.fontSize * s.lineSpacing, 1e-6f)) {}

    // The order matters: wrapping needs the advances, ApplyEllipses needs the number of shown
    // lines from AssignPages, Place needs the cuts, and Bounds uses the extremes that Place
    // collects.
    TextInfo Run() {
        Measure(DecodeUtf8(_s.text));
        _info.preferredWidth = PreferredWidth();
        BreakLines();
        _info.preferredHeight = static_cast<float>(_lines.size()) * _lineHeight;
        AssignPages();
        if (_s.overflow == TextOverflowMode::Ellipsis) ApplyEllipses();
        Place();
        Bounds();
        return std::move(_info);
    }

private:
    void Measure(const std::u32string& chars) {
        _m.resize(chars.size());
        _pen.resize(chars.size());
        const float spaceAdvance = _font.GetGlyph(U' ').metrics.advance * _size;
        const Font::Glyph* previous = nullptr;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            Measured& m = _m[i];
            m.c = chars[i];
            m.control = IsControl(m.c);
            m.space = IsSpace(m.c);
            if (m.control) {
                // Kerning does not reach across a control character. Its glyph stays null and its
                // advance 0.
                previous = nullptr;
                continue;
            }
            m.glyph = &_font.GetGlyph(m.c);
            // A tab is a fixed four spaces wide, wherever it stands in the line.
            m.advance = m.c == U'\t' ? spaceAdvance * TAB_SPACES : m.glyph->metrics.advance * _size;
            m.ink = !m.space && m.glyph->metrics.width > 0;
            if (previous) m.kernBefore = _font.Kerning(*previous, *m.glyph) * _size;
            previous = m.glyph;
        }
    }

    // Works from the hard lines alone, so the wrapping does not affect it. The pen counts each
    // advance, but the content width moves only at characters that are neither space nor control:
    // advances 5, 3 (space), 5, 3 (space) leave the pen at 16 and the content at 13.
    float PreferredWidth() const {
        float widest = 0, pen = 0, content = 0;
        bool lineStart = true;
        for (const Measured& m : _m) {
            if (m.c == U'\n') {
                widest = std::max(widest, content);
                pen = content = 0;
                lineStart = true;
                continue;
            }
            pen += (lineStart ? 0 : m.kernBefore) + m.advance;
            lineStart = false;
            if (!m.space && !m.control) content = pen;
        }
        return std::max(widest, content);
    }

    // Allows a break after white space or next to a CJK character, but never before white space,
    // which stays on the line it follows. It reads the preceding character, so i must be at least
    // 1.
    bool BreakBefore(int i) const {
        const Measured& here = _m[static_cast<std::size_t>(i)];
        const Measured& before = _m[static_cast<std::size_t>(i - 1)];
        if (here.space) return false;
        return before.space || IsCjk(here.c) || IsCjk(before.c);
    }

    // Greedy wrap: a character that would pass the right edge moves, with the rest of its word, to
    // a new line; white space never does (it hangs). The first character of a line always stays.
    void BreakLines() {
        const int n = static_cast<int>(_m.size());
        const float limit = _s.rect.width + Slack(_s.rect.width);
        int first = 0, lastBreak = -1;
        float pen = 0;
        for (int i = 0; i < n;) {
            const Measured& m = _m[static_cast<std::size_t>(i)];
            if (m.c == U'\n') {
                _pen[static_cast<std::size_t>(i)] = pen;
                // The line break belongs to the line it ends, hence the end at i + 1.
                EndLine(first, i + 1);
                first = ++i, pen = 0, lastBreak = -1;
                continue;
            }
            if (i > first && BreakBefore(i)) lastBreak = i;
            // The first character of a line has no left neighbour there, so its kerning is
            // dropped.
            const float kern = i > first ? m.kernBefore : 0;
            if (_s.wordWrap && i > first && !m.space && !m.control && pen + kern + m.advance > limit) {
                // Without an earlier break the word is split at the current character. Either way
                // the new line starts after first, so each line holds at least one character and
                // the loop ends.
                const int at = lastBreak > first ? lastBreak : i;
                EndLine(first, at);
                // Going back to the break walks the moved characters again and overwrites their
                // pen positions with ones from the new line's start. With advances of 10 and a
                // width of 35, "a bcd" overflows at "c" and resumes at "b".
                first = i = at, pen = 0, lastBreak = -1;
                continue;
            }
            _pen[static_cast<std::size_t>(i)] = pen + kern;
            pen += kern + m.advance;
            ++i;
        }
        // Nothing is left for an empty text or after a final line break, so "a\n" makes one line,
        // not two.
        if (first < n) EndLine(first, n);
    }

    void EndLine(int first, int end) {
        Line line;
        line.first = first;
        line.end = line.cut = end;
        line.width = ContentWidth(first, end);
        _lines.push_back(line);
    }

    // Searches back for the last character that is neither space nor control and takes its right
    // pen edge, or 0 if there is none. It relies on the pen positions of BreakLines.
    float ContentWidth(int first, int end) const {
        for (int i = end - 1; i >= first; --i) {
            const Measured& m = _m[static_cast<std::size_t>(i)];
            if (!m.space && !m.control) return _pen[static_cast<std::size_t>(i)] + m.advance;
        }
        return 0;
    }

    void AssignPages() {
        const int count = static_cast<int>(_lines.size());
        const float height = _s.rect.height + Slack(_s.rect.height);
        // Whole lines that fit: a height of 100 with lines of 30 gives 3. It can be 0, in which
        // case page mode still puts one line on each page, while the other height-limited modes
        // show no line.
        const int fit = static_cast<int>(std::floor(std::max(0.0f, height) / _lineHeight));
        const int perPage = std::max(1, fit);
        _info.pageCount = 1;
        _blockLines.assign(1, count);
        if (_s.overflow == TextOverflowMode::Page) {
            // Rounds up, so 7 lines at 3 per page take 3 pages; an empty text still has one.
            _info.pageCount = std::max(1, (count + perPage - 1) / perPage);
            _blockLines.assign(static_cast<std::size_t>(_info.pageCount), 0);
        } else if (_s.overflow != TextOverflowMode::Overflow) {
            _blockLines[0] = std::min(count, fit);
        }
        _info.displayedPage = std::clamp(_s.pageToDisplay, 1, _info.pageCount);
        for (int i = 0; i < count; ++i) {
            Line& line = _lines[static_cast<std::size_t>(i)];
            if (_s.overflow == TextOverflowMode::Page) {
                line.page = i / perPage;
                line.indexInBlock = i % perPage;
                ++_blockLines[static_cast<std::size_t>(line.page)];
                line.shown = line.page == _info.displayedPage - 1;
            } else {
                line.indexInBlock = i;
                line.shown = i < _blockLines[0];
            }
        }
    }

    void ApplyEllipses() {
        const int shown = _blockLines[0];
        const float limit = _s.rect.width + Slack(_s.rect.width);
        for (int i = 0; i < shown; ++i) {
            Line& line = _lines[static_cast<std::size_t>(i)];
            // The last shown line gets an ellipsis when lines below it are dropped, even if it has
            // room to spare. With word wrap off, each shown line that is too wide gets its own.
            const bool cutBelow = i == shown - 1 && shown < static_cast<int>(_lines.size());
            const bool tooWide = !_s.wordWrap && line.width > limit;
            if (!cutBelow && !tooWide) continue;
            const float ellipsis = _font.GetGlyph(ELLIPSIS).metrics.advance * _size;
            // Drops characters from the end until the rest and the ellipsis fit. With a width of
            // 50, an ellipsis of 10 and five characters of 12, the totals run 70, 58, 46, so three
            // are kept. If nothing fits beside it, the ellipsis stands alone.
            int keep = line.end;
            while (keep > line.first && ContentWidth(line.first, keep) + ellipsis > limit) --keep;
            line.cut = keep;
            line.ellipsis = true;
            line.displayWidth = ContentWidth(line.first, keep) + ellipsis;
        }
    }

    // Returns the y of the block's top edge. For middle alignment, a height of 100 and a block of
    // 60 give 80 above the rectangle's bottom, leaving 20 on either side; a taller block sticks
    // out equally at both ends.
    float BlockTop(int page) const {
        const float blockHeight = static_cast<float>(_blockLines[static_cast<std::size_t>(page)]) * _lineHeight;
        switch (_s.alignment) {
            case TextAlignment::UpperLeft: case TextAlignment::UpperCenter: case TextAlignment::UpperRight:
                return _s.rect.y + _s.rect.height;
            case TextAlignment::MiddleLeft: case TextAlignment::MiddleCenter: case TextAlignment::MiddleRight:
                return _s.rect.y + (_s.rect.height + blockHeight) * 0.5f;
            default:
                return _s.rect.y + blockHeight;
        }
    }

    // Expects the displayed width, ellipsis included. A centred or right-aligned line wider than
    // the rectangle starts to the left of it.
    float LineStart(float width) const {
        switch (_s.alignment) {
            case TextAlignment::UpperCenter: case TextAlignment::MiddleCenter: case TextAlignment::LowerCenter:
                return _s.rect.x + (_s.rect.width - width) * 0.5f;
            case TextAlignment::UpperRight: case TextAlignment::MiddleRight: case TextAlignment::LowerRight:
                return _s.rect.x + _s.rect.width - width;
            default:
                return _s.rect.x;
        }
    }

    void Place() {
        _info.characters.resize(_m.size());
        for (std::size_t l = 0; l < _lines.size(); ++l) {
            Line& line = _lines[l];
            if (!line.ellipsis) line.displayWidth = line.width;
            line.xStart = LineStart(line.displayWidth);
            line.baseline = BlockTop(line.page) - static_cast<float>(line.indexInBlock) * _lineHeight -
                            _font.ascender() * _size;
            // Hidden and cut-off characters are placed too, so that each character of the text has
            // its entry.
            for (int i = line.first; i < line.end; ++i) PlaceCharacter(line, static_cast<int>(l), i);
            if (line.ellipsis && line.shown) PlaceEllipsis(line);
            _info.lines.push_back({line.first, line.end - line.first, line.page, line.width, line.baseline});
        }
    }

    TextCharacterInfo Box(char32_t c, const Font::Glyph* glyph, float origin, float advance,
                          float baseline) const {
        TextCharacterInfo ch;
        ch.character = c;
        ch.origin = origin;
        ch.xAdvance = origin + advance;
        ch.baseline = baseline;
        float left = origin, right = origin;
        if (glyph && !IsSpace(c) && glyph->metrics.width > 0) {
            left = origin + glyph->metrics.bearingX * _size;
            right = left + glyph->metrics.width * _size;
        }
        const float top = baseline + _font.ascender() * _size;
        const float bottom = baseline + _font.descender() * _size;
        ch.topLeft = {left, top};
        ch.bottomLeft = {left, bottom};
        ch.topRight = {right, top};
        ch.bottomRight = {right, bottom};
        return ch;
    }

    void PlaceCharacter(const Line& line, int lineNumber, int i) {
        const Measured& m = _m[static_cast<std::size_t>(i)];
        TextCharacterInfo& ch = _info.characters[static_cast<std::size_t>(i)];
        ch = Box(m.c, m.glyph, line.xStart + _pen[static_cast<std::size_t>(i)], m.advance, line.baseline);
        ch.lineNumber = lineNumber;
        ch.pageNumber = line.page;
        // White space that is shown counts towards the bounds although it is not visible, since
        // visibility also requires ink.
        const bool shown = line.shown && i < line.cut;
        ch.isVisible = shown && m.ink;
        if (shown) Include(ch);
    }

    void PlaceEllipsis(const Line& line) {
        const Font::Glyph& glyph = _font.GetGlyph(ELLIPSIS);
        // Starts at the end of the kept content, so the ellipsis covers any trailing spaces that
        // were kept.
        const float origin = line.xStart + ContentWidth(line.first, line.cut);
        TextCharacterInfo ch = Box(ELLIPSIS, &glyph, origin, glyph.metrics.advance * _size, line.baseline);
        // The number comes from pointer arithmetic, so the line passed in must be an element of
        // _lines and not a copy.
        ch.lineNumber = static_cast<int>(&line - _lines.data());
        ch.pageNumber = line.page;
        ch.isVisible = true;
        Include(ch);
        _info.hasEllipsis = true;
        _info.ellipses.push_back(ch);
    }

    // Takes the ink edges as well as the pen positions, because ink may reach beyond the advance
    // on either side or fall short of it.
    void Include(const TextCharacterInfo& ch) {
        _minX = std::min({_minX, ch.bottomLeft.x, ch.origin});
        _maxX = std::max({_maxX, ch.bottomRight.x, ch.xAdvance});
        _minY = std::min(_minY, ch.bottomLeft.y);
        _maxY = std::max(_maxY, ch.topLeft.y);
    }

    void Bounds() {
        // The extremes start out reversed, so a minimum above the maximum means that Include was
        // never called.
        if (_minX > _maxX) {
            // Nothing shown: a point where the first character of a lone line would start.
            _blockLines.assign(1, 1);
            const float baseline = BlockTop(0) - _font.ascender() * _size;
            const float mid = baseline + (_font.ascender() + _font.descender()) * 0.5f * _size;
            _info.boundsCenter = {LineStart(0), mid};
            _info.boundsSize = {0, 0};
            return;
        }
        _info.boundsCenter = {(_minX + _maxX) * 0.5f, (_minY + _maxY) * 0.5f};
        _info.boundsSize = {_maxX - _minX, _maxY - _minY};
    }

    const TextLayoutSettings& _s;
    Font& _font;
    const float _size;
    const float _lineHeight;
    std::vector<Measured> _m;
    std::vector<float> _pen;  // pen position of each character from its line's start
    std::vector<Line> _lines;
    std::vector<int> _blockLines;  // per page: the lines that make up its aligned block
    TextInfo _info;
    float _minX = std::numeric_limits<float>::max();
    float _maxX = std::numeric_limits<float>::lowest();
    float _minY = std::numeric_limits<float>::max();
    float _maxY = std::numeric_limits<float>::lowest();
};

}  // namespace

TextInfo TextLayout::Build(const TextLayoutSettings& settings) {
    // Checked before the Builder is made, because its constructor dereferences the font.
    ENGINE_ASSERT(settings.font != nullptr, "a text layout needs a font");
    return Builder(settings).Run();
}

// The reference returned is to the cached result, whose content changes when a later call brings
// different settings. The settings are stored after Build returns, so if it throws, the previous
// result and its settings still match.
const TextInfo& TextLayoutCache::Get(const TextLayoutSettings& settings) {
    if (!_valid || !(settings == _settings)) {
        _info = TextLayout::Build(settings);
        _settings = settings;
        _valid = true;
        ++_builds;
    }
    return _info;
}

}  // namespace engine::text
