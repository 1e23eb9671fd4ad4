/*
 * Runs patterns over short texts and compares the two ways of collecting matches. MatchAll returns
 * copies of each match and its groups, while ForEachMatch hands views to a callback that can end
 * the search. Both results are flattened to one line of text, so a case can state its expected
 * matches as a single string.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/util/RegexPattern.h"

namespace corvalin {
namespace {

// Every match as "[whole|group|...]", the matches joined by blanks.
std::string Joined(const std::vector<std::vector<std::string>>& matches) {
    std::string text;
    for (const auto& groups : matches) {
        std::string one;
        // The bar is added once something has been written. For "b" with an unset first group, the
        // text grows from "b" to "b|" to "b||b".
        for (const auto& group : groups) one += (one.empty() ? "" : "|") + group;
        text += (text.empty() ? "[" : " [") + one + "]";
    }
    return text;
}

TEST(RegexPatternTest, MatchAllFindsEveryMatchInOrder) {
    struct Case {
        const char* pattern;
        std::string text;
        std::string matches;
    };
    const Case cases[] = {
        {"v=(\\w+)", "a v=1 b v=22 c", "[v=1|1] [v=22|22]"},
        {"x*", "ab", "[] [] []"},             // empty matches move on by one character and end
        {"a.b", "a\nb a-b", "[a-b]"},     // "." does not match a line break
        {"(?<=<)b", "<b b", "[b]"},       // look-behind
        {"(a)|(b)", "b", "[b||b]"},       // an unset group reads empty
        {"(", "anything", ""},          // an invalid pattern matches nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Constructing from an invalid pattern must not throw either.
        RegexPattern pattern(c.pattern);
        EXPECT_EQ(Joined(pattern.MatchAll(c.text)), c.matches);
    }
}

TEST(RegexPatternTest, ForEachMatchGivesTheSameMatchesAndStopsWhenAsked) {
    RegexPattern pattern("<a href=\"([^\"]+)\">([^<]*)</a>");
    const std::string page = "<a href=\"1\">one</a><a href=\"2\"></a><a href=\"3\">three</a>";
    std::vector<std::vector<std::string>> seen;
    pattern.ForEachMatch(page, [&seen, &page](const std::vector<std::string_view>& groups) {
        for (const auto& group : groups) {
            // An empty group is exempt from the pointer check; the second link, which has no text,
            // yields one.
            EXPECT_TRUE(group.empty() || (group.data() >= page.data() && group.data() < page.data() + page.size()))
                << "views point into the text";
        }
        // The views are copied into strings to be kept. Returning false after the second match
        // ends the search, so the third link is never seen.
        seen.emplace_back(groups.begin(), groups.end());
        return seen.size() < 2;
    });
    auto all = pattern.MatchAll(page);
    ASSERT_EQ(all.size(), 3u);
    // MatchAll finds all three links, so its list is cut to the two that the callback saw.
    all.resize(2);
    EXPECT_EQ(Joined(seen), Joined(all));
}

}  // namespace
}  // namespace corvalin
