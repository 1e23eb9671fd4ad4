// A regular expression compiled once (PCRE2, JIT-compiled where the platform allows: look-ahead,
// look-behind, \Q..\E; "." does not match a line break), matched from any number of threads; each
// match uses its own match data. An invalid pattern matches nothing. A match limit (PCRE2's count
// of backtracking steps per search, 0 for PCRE2's default) bounds the work on hostile text: a
// search that reaches it reads as no match, and MatchAll ends there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalin {

class RegexPattern {
public:
    enum Flags : std::uint32_t { None = 0, CaseInsensitive = 1 };

    explicit RegexPattern(const char* pattern, std::uint32_t flags = None, std::uint32_t matchLimit = 0);
    ~RegexPattern();
    RegexPattern(const RegexPattern&) = delete;
    RegexPattern& operator=(const RegexPattern&) = delete;

    bool valid() const { return _code != nullptr; }
    // Whether the pattern matches somewhere in the text.
    bool IsMatch(std::string_view text) const;
    // The whole match and its capture groups (unset groups empty); empty when nothing matches.
    std::vector<std::string> Match(std::string_view text) const;
    // Every non-overlapping match in text order, each as Match gives it. An empty match moves on
    // by one character, so the search always ends.
    std::vector<std::vector<std::string>> MatchAll(std::string_view text) const;
    // The text with every non-overlapping match replaced by `replacement`, in which "$1" (or
    // "${1}") stands for a capture group and "$$" for a dollar sign. An invalid pattern, or a
    // replacement that names a group the pattern lacks, gives the text unchanged.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    // The same matches, handed to `found` one at a time while it returns true, without copying:
    // the views (whole match, then the groups) point into `text` and last for the call only.
    void ForEachMatch(std::string_view text,
                      const std::function<bool(const std::vector<std::string_view>& groups)>& found) const;

private:
    void* _code = nullptr;     // pcre2_code_8
    void* _context = nullptr;  // pcre2_match_context_8 holding the match limit; null for the defaults
};

}  // namespace corvalin
