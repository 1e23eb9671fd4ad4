#include "core/util/RegexPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace corvalin {

RegexPattern::RegexPattern(const char* pattern, std::uint32_t flags) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    std::uint32_t options = (flags & CaseInsensitive) ? PCRE2_CASELESS : 0;
    _code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, options, &error, &offset,
                          nullptr);
}

RegexPattern::~RegexPattern() { pcre2_code_free(static_cast<pcre2_code*>(_code)); }

std::vector<std::string> RegexPattern::Match(std::string_view text) const {
    std::vector<std::string> groups;
    if (!_code) return groups;
    auto* code = static_cast<pcre2_code*>(_code);
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
    if (!match) return groups;
    int count = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match, nullptr);
    if (count > 0) {
        PCRE2_SIZE* vector = pcre2_get_ovector_pointer(match);
        for (int i = 0; i < count; ++i) {
            PCRE2_SIZE begin = vector[2 * i];
            PCRE2_SIZE end = vector[2 * i + 1];
            groups.emplace_back(begin == PCRE2_UNSET ? std::string() : std::string(text.substr(begin, end - begin)));
        }
    }
    pcre2_match_data_free(match);
    return groups;
}

bool RegexPattern::IsMatch(std::string_view text) const { return !Match(text).empty(); }

}  // namespace corvalin
