/*
 * Compiles the pattern once and keeps it, with an optional match context, behind untyped pointers
 * so that the PCRE2 header stays out of the class's header. Match, MatchAll, ForEachMatch and
 * IsMatch all rest on EachMatch, which walks the text and hands each match to a callback that
 * decides whether to go on. Replace instead leaves the searching to pcre2_substitute.
 */
#include "core/util/RegexPattern.h"

// Must precede the include: pcre2.h uses it to map the generic names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace corvalin {

RegexPattern::RegexPattern(const char* pattern, std::uint32_t flags, std::uint32_t matchLimit) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    std::uint32_t options = (flags & CaseInsensitive) ? PCRE2_CASELESS : 0;
    _code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, options, &error, &offset,
                          nullptr);
    // Without JIT support the interpreter matches the same; the failure is not an error.
    if (_code) (void)pcre2_jit_compile(static_cast<pcre2_code*>(_code), PCRE2_JIT_COMPLETE);
    if (_code && matchLimit > 0) {
        pcre2_match_context* context = pcre2_match_context_create(nullptr);
        // If the context cannot be created, it stays null and matching runs with PCRE2's default
        // limit.
        if (context) pcre2_set_match_limit(context, matchLimit);
        _context = context;
    }
}

RegexPattern::~RegexPattern() {
    // Both free functions accept null, so an invalid pattern or an absent limit needs no test
    // here.
    pcre2_match_context_free(static_cast<pcre2_match_context*>(_context));
    pcre2_code_free(static_cast<pcre2_code*>(_code));
}

namespace {

// Calls found(groups) for each match from the start, while it returns true; the views point into
// `text` and one vector is reused for every match.
template <typename Found>
void EachMatch(void* compiled, void* context, std::string_view text, Found found) {
    if (!compiled) return;
    auto* code = static_cast<pcre2_code*>(compiled);
    // Sized from the pattern, so the offsets of every capture group fit.
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
    if (!match) return;
    std::vector<std::string_view> groups;
    PCRE2_SIZE start = 0;
    // The bound is inclusive because a pattern may still match emptily at the very end of the
    // text.
    while (start <= text.size()) {
        int count = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0, match,
                                static_cast<pcre2_match_context*>(context));
        // Negative results cover both no match and errors such as a reached match limit; either
        // ends the walk.
        if (count <= 0) break;
        PCRE2_SIZE* vector = pcre2_get_ovector_pointer(match);
        groups.clear();
        // The count is one more than the highest group that was set, so unset groups at the end
        // are absent from the vector: (a)|(b) on "a" gives two entries. Check the size before
        // indexing a later group.
        for (int i = 0; i < count; ++i) {
            PCRE2_SIZE begin = vector[2 * i];
            PCRE2_SIZE end = vector[2 * i + 1];
            // An unset group in the middle has no offsets, and substr would throw on PCRE2_UNSET;
            // the empty view keeps the later groups at their own index.
            groups.push_back(begin == PCRE2_UNSET ? std::string_view() : text.substr(begin, end - begin));
        }
        // Without the extra step an empty match would be found at the same place forever. With x*
        // on "ab", the empty matches start at 0, 1 and 2, then start becomes 3 and the loop ends.
        start = vector[1] > vector[0] ? vector[1] : vector[0] + 1;
        if (!found(groups)) break;
    }
    pcre2_match_data_free(match);
}

std::vector<std::string> Copies(const std::vector<std::string_view>& groups) {
    return std::vector<std::string>(groups.begin(), groups.end());
}

}  // namespace

std::vector<std::string> RegexPattern::Match(std::string_view text) const {
    std::vector<std::string> groups;
    EachMatch(_code, _context, text, [&groups](const std::vector<std::string_view>& found) {
        groups = Copies(found);
        // Returning false ends the walk after the first match.
        return false;
    });
    return groups;
}

std::vector<std::vector<std::string>> RegexPattern::MatchAll(std::string_view text) const {
    std::vector<std::vector<std::string>> matches;
    EachMatch(_code, _context, text, [&matches](const std::vector<std::string_view>& found) {
        matches.push_back(Copies(found));
        return true;
    });
    return matches;
}

std::string RegexPattern::Replace(std::string_view text, std::string_view replacement) const {
    if (!_code) return std::string(text);
    auto* code = static_cast<pcre2_code*>(_code);
    // A first guess at the size; a result that does not fit costs one more pass with the exact
    // size.
    std::string output(text.size() + replacement.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = output.size();
        int result = pcre2_substitute(
            code, reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : ""), text.size(), 0,
            PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr, nullptr,
            reinterpret_cast<PCRE2_SPTR>(replacement.data() ? replacement.data() : ""), replacement.size(),
            reinterpret_cast<PCRE2_UCHAR*>(output.data()), &length);
        if (result >= 0) {
            // On success the length leaves out the terminating zero, so this trims the buffer to
            // the result itself.
            output.resize(length);
            return output;
        }
        if (result != PCRE2_ERROR_NOMEMORY) break;
        // The first pass reports the length the whole result needs.
        output.assign(length, '\0');
    }
    return std::string(text);
}

void RegexPattern::ForEachMatch(std::string_view text,
                                const std::function<bool(const std::vector<std::string_view>& groups)>& found) const {
    // An empty std::function would throw when called, so it is treated as nothing to do.
    if (found) EachMatch(_code, _context, text, [&found](const std::vector<std::string_view>& groups) { return found(groups); });
}

// Even an empty match yields its whole-match entry, so the vector is empty only when nothing
// matched.
bool RegexPattern::IsMatch(std::string_view text) const { return !Match(text).empty(); }

}  // namespace corvalin
