// Text functions: splitting, query parameters, text between keywords, an arithmetic-expression
// parser with parenthesis-aware splitting, the player-script finder of the video platform's pages,
// unescaping, address prefixes, pattern quoting. Stateless; any thread. Comparisons are ordinal.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/Expression.h"

namespace corvalin {

class StringExtensions {
public:
    // The video platform's web site, put in front of site-relative addresses.
    static constexpr const char* YOUTUBE_BASE_ADDRESS = "https://www.youtube.com";

    // Parts between occurrences of a non-empty separator; nothing when it does not occur. No final
    // empty part when the text ends with the separator; leading and inner empty parts are kept.
    static std::optional<std::vector<std::string>> Split(const std::string& text, const std::string& separator);
    // Pairs of the query (between the first and second '?', or the whole address); a piece without
    // a single '=' gives an absent value. A repeated name keeps its first value. Nothing for "".
    static std::optional<std::map<std::string, std::optional<std::string>>> GetQueryParameters(
        const std::string& address);
    static std::string GetTextBetweenKeywords(const std::string& text, std::size_t startId, const std::string& begin,
                                              const std::string& end);
    // Throws engine::FormatException "Value format is incorrect!" for anything it cannot read.
    static std::shared_ptr<const Expression> ParseExpression(const std::string& text);
    static std::size_t FindWithRespectToBraces(const std::string& text, char delimiter, std::size_t startId = 0);
    static bool DivideWithRespectToBraces(const std::string& text, char delimiter, std::string& left,
                                          std::string& right, std::size_t startId = 0);
    static bool DivideWithRespectToBracesAny(const std::string& text, const std::string& delimiters,
                                             std::string& left, std::string& right, char& found,
                                             std::size_t startId = 0);
    static int CountAllOccurrences(const std::string& text, const std::string& sub);
    static std::optional<std::string> GetPlayerUrl(const std::string& page);
    static std::string Unescape(const std::string& text);
    static std::string AddUrlPrefix(const std::string& address);
    static std::string Quote(const std::string& text);
    static std::string RemovePrefix(const std::string& address, const std::string& prefix);
};

}  // namespace corvalin
