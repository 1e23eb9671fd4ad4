/*
 * Parses feed XML with pugixml and copies what it needs into a plain Feed. Read picks ReadRss,
 * ReadRdf or ReadAtom by the root element; these fill the feed's own fields and turn its entries
 * into FeedItems through RssItem or AtomEntry. A missing element is a null node, which pugixml
 * reads as empty, so it ends as an empty string and not as an error. Dates go from FirstDate to
 * ParseDate, which chooses the ISO or the RFC 822 parser; both walk the text with a Cursor and
 * finish in Seconds.
 */
#include "engine/feed/FeedReader.h"

#include <array>
#include <cctype>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "engine/kernel/Exceptions.h"

namespace engine::feed {
namespace {

constexpr const char* MEDIA_RSS_NAMESPACE = "http://search.yahoo.com/mrss/";

// The name after a namespace prefix ("atom:link" -> "link").
std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The first element child in document order whose local name matches, whatever its prefix, or a
// null node. A null parent has no children, so lookups can be nested without checks.
pugi::xml_node Child(const pugi::xml_node& parent, std::string_view localName) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && LocalName(child) == localName) return child;
    }
    return {};
}

// A child by its full name, prefix included ("dc:creator", "content:encoded").
pugi::xml_node QualifiedChild(const pugi::xml_node& parent, const char* name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        // The prefix is compared as written, not resolved to its namespace.
        if (child.type() == pugi::node_element && std::string_view(child.name()) == name) return child;
    }
    return {};
}

std::string Trim(std::string text) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t begin = 0;
    while (begin < text.size() && space(static_cast<unsigned char>(text[begin]))) ++begin;
    std::size_t end = text.size();
    while (end > begin && space(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// The element's text: its character data, or, when it holds elements (an Atom "xhtml" content),
// its inner markup as written.
std::string Text(const pugi::xml_node& node) {
    if (!node) return {};
    bool hasElements = false;
    std::string text;
    // Pieces are joined because CDATA splits a text into several nodes: "a<![CDATA[b]]>c" gives
    // "abc". Once an element turns up, the joined text goes unused.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) hasElements = true;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    if (!hasElements) return Trim(std::move(text));
    std::ostringstream markup;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        child.print(markup, "", pugi::format_raw);
    }
    return Trim(markup.str());
}

std::string ChildText(const pugi::xml_node& parent, std::string_view localName) { return Text(Child(parent, localName)); }

// An Atom link: the alternate one ("rel" missing or "alternate"), else the first with an address.
std::string AtomLink(const pugi::xml_node& parent) {
    std::string first;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || LocalName(child) != "link") continue;
        std::string href = Trim(child.attribute("href").value());
        // A link that holds its address as text, as RSS links do, is accepted too.
        if (href.empty()) href = Text(child);
        if (href.empty()) continue;
        const std::string_view rel = child.attribute("rel").value();
        // An alternate link ends the search at once, so a "self" link ahead of it is merely
        // remembered in first and loses.
        if (rel.empty() || rel == "alternate") return href;
        if (first.empty()) first = href;
    }
    return first;
}

// Tries the names in order of preference and returns the first date that parses, so an item with
// an unreadable pubDate can still get its dc:date. A name with a colon is matched in full, others
// by local name.
std::optional<std::int64_t> FirstDate(const pugi::xml_node& item, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        pugi::xml_node node = std::string_view(name).find(':') == std::string_view::npos ? Child(item, name)
                                                                                          : QualifiedChild(item, name);
        if (!node) continue;
        if (auto date = FeedReader::ParseDate(Text(node))) return date;
    }
    return std::nullopt;
}

FeedItem AtomEntry(const pugi::xml_node& entry) {
    FeedItem item;
    item.title = ChildText(entry, "title");
    item.link = AtomLink(entry);
    item.author = ChildText(Child(entry, "author"), "name");
    item.description = ChildText(entry, "summary");
    item.content = ChildText(entry, "content");
    item.publishingDate = FirstDate(entry, {"published", "updated"});
    return item;
}

// Serves both ReadRss and ReadRdf. The "dc:" elements step in when the plain author is empty or
// pubDate gives no date.
FeedItem RssItem(const pugi::xml_node& node) {
    FeedItem item;
    item.title = ChildText(node, "title");
    item.link = ChildText(node, "link");
    item.author = ChildText(node, "author");
    if (item.author.empty()) item.author = Text(QualifiedChild(node, "dc:creator"));
    item.description = ChildText(node, "description");
    item.content = Text(QualifiedChild(node, "content:encoded"));
    item.publishingDate = FirstDate(node, {"pubDate", "dc:date"});
    return item;
}

Feed ReadAtom(const pugi::xml_node& root) {
    Feed feed;
    feed.type = FeedType::Atom;
    feed.title = ChildText(root, "title");
    feed.link = AtomLink(root);
    feed.description = ChildText(root, "subtitle");
    feed.logo = ChildText(root, "logo");
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && LocalName(child) == "entry") feed.items.push_back(AtomEntry(child));
    }
    return feed;
}

bool DeclaresMediaRss(const pugi::xml_node& root) {
    for (pugi::xml_attribute attribute = root.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        // rfind at position 0 is a prefix test, so "xmlns" and "xmlns:media" both qualify. The
        // value decides, since a document may bind the namespace to any prefix.
        if (std::string_view(attribute.name()).rfind("xmlns", 0) == 0 &&
            Trim(attribute.value()) == MEDIA_RSS_NAMESPACE) {
            return true;
        }
    }
    return false;
}

Feed ReadRss(const pugi::xml_node& root) {
    Feed feed;
    const std::string version = Trim(root.attribute("version").value());
    // Tested before the version: a 2.0 document that declares the namespace is MediaRss, not
    // Rss_2_0.
    if (DeclaresMediaRss(root)) {
        feed.type = FeedType::MediaRss;
    } else if (version == "0.91") {
        feed.type = FeedType::Rss_0_91;
    } else if (version == "0.92") {
        feed.type = FeedType::Rss_0_92;
    } else if (version == "2.0") {
        feed.type = FeedType::Rss_2_0;
    } else {
        feed.type = FeedType::Rss;
    }
    // Without a channel the lookups below read a null node, and the feed keeps only its type.
    pugi::xml_node channel = Child(root, "channel");
    feed.title = ChildText(channel, "title");
    feed.link = ChildText(channel, "link");
    feed.description = ChildText(channel, "description");
    feed.imageUrl = ChildText(Child(channel, "image"), "url");
    for (pugi::xml_node child = channel.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && LocalName(child) == "item") feed.items.push_back(RssItem(child));
    }
    return feed;
}

// RSS 1.0: the channel, its image and its items are siblings under the root.
Feed ReadRdf(const pugi::xml_node& root) {
    Feed feed;
    feed.type = FeedType::Rss_1_0;
    pugi::xml_node channel = Child(root, "channel");
    feed.title = ChildText(channel, "title");
    feed.link = ChildText(channel, "link");
    feed.description = ChildText(channel, "description");
    pugi::xml_node image = Child(root, "image");
    feed.imageUrl = ChildText(image, "url");
    // The channel's image is a reference held in an attribute, used when the image element under
    // the root gives no address.
    if (feed.imageUrl.empty()) feed.imageUrl = Trim(Child(channel, "image").attribute("rdf:resource").value());
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && LocalName(child) == "item") feed.items.push_back(RssItem(child));
    }
    return feed;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day comes last and January and February belong to
    // the year before: 1970-01-01 falls in year 1969.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Taking off 399 first rounds the division down for
    // negative years: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 =
    // 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 era is 4 and doe is 135080, which add up to 719468 days; subtracting that
    // makes this date day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reads a text from left to right without owning it, so the text must outlive the cursor. A failed
// Take or Number leaves the position unchanged, which lets callers try optional parts in turn.
class Cursor {
public:
    explicit Cursor(std::string_view text) : _text(text) {}
    bool AtEnd() const { return _at >= _text.size(); }
    // The '\0' at the end is neither a digit nor a letter, so the digit and letter loops stop
    // there without their own bounds check.
    char Peek() const { return AtEnd() ? '\0' : _text[_at]; }
    void SkipSpaces() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(_text[_at]))) ++_at;
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_at;
        return true;
    }
    // 1 to `maxDigits` digits.
    std::optional<int> Number(int maxDigits) {
        int value = 0;
        int digits = 0;
        // The limit splits fields that run together: "0530" read two digits at a time gives 5,
        // then 30. Callers ask for at most 4 digits, so value cannot overflow.
        while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (_text[_at++] - '0');
            ++digits;
        }
        return digits == 0 ? std::nullopt : std::optional<int>(value);
    }
    // Lower-cased to match the lower-case month and zone tables; empty when no letter comes next.
    std::string Word() {
        std::string word;
        while (std::isalpha(static_cast<unsigned char>(Peek()))) word.push_back(static_cast<char>(std::tolower(_text[_at++])));
        return word;
    }
    void SkipDigits() {
        while (std::isdigit(static_cast<unsigned char>(Peek()))) ++_at;
    }

private:
    std::string_view _text;
    std::size_t _at = 0;
};

// Negative values need no test because Cursor::Number yields none. Second 60 admits a leap second,
// which counts as the start of the next minute.
bool ValidTime(int hour, int minute, int second) { return hour <= 23 && minute <= 59 && second <= 60; }

// The offset is subtracted to reach UTC: 18:30:02 with an offset of 3600 becomes 17:30:02. A field
// out of range gives no value.
std::optional<std::int64_t> Seconds(int year, int month, int day, int hour, int minute, int second, int offsetSeconds) {
    if (month < 1 || month > 12 || day < 1 || day > 31 || !ValidTime(hour, minute, second)) return std::nullopt;
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second - offsetSeconds;
}

// "+01:00", "-0500", "Z"; zero when missing.
std::optional<int> NumericOffset(Cursor& at) {
    if (at.Take('Z') || at.Take('z') || at.AtEnd()) return 0;
    const char sign = at.Peek();
    if (sign != '+' && sign != '-') return std::nullopt;
    at.Take(sign);
    auto hours = at.Number(2);
    // The colon and the minutes are optional: "+01:00", "+0100" and "+01" all give 3600, while
    // "-0500" gives -18000.
    at.Take(':');
    auto minutes = at.Number(2);
    if (!hours) return std::nullopt;
    const int offset = *hours * 3600 + minutes.value_or(0) * 60;
    return sign == '-' ? -offset : offset;
}

std::optional<std::int64_t> ParseIso(std::string_view text) {
    Cursor at(text);
    auto year = at.Number(4);
    if (!year || !at.Take('-')) return std::nullopt;
    auto month = at.Number(2);
    if (!month || !at.Take('-')) return std::nullopt;
    auto day = at.Number(2);
    if (!day) return std::nullopt;
    int hour = 0, minute = 0, second = 0, offset = 0;
    // The time is optional: "2003-12-13" alone means midnight UTC.
    if (at.Take('T') || at.Take('t') || at.Take(' ')) {
        auto h = at.Number(2);
        if (!h || !at.Take(':')) return std::nullopt;
        auto m = at.Number(2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (at.Take(':')) second = at.Number(2).value_or(0);
        // The result has whole seconds, so a fraction of any length is skipped: "02.25" counts as
        // 2.
        if (at.Take('.') || at.Take(',')) at.SkipDigits();
        auto zone = NumericOffset(at);
        if (!zone) return std::nullopt;
        offset = *zone;
    }
    return Seconds(*year, *month, *day, hour, minute, second, offset);
}

std::optional<std::int64_t> ParseRfc822(std::string_view text) {
    static const std::array<const char*, 12> MONTHS = {"jan", "feb", "mar", "apr", "may", "jun",
                                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    Cursor at(text);
    at.SkipSpaces();
    // The day name is skipped without being checked, short or long, with or without its comma.
    if (std::isalpha(static_cast<unsigned char>(at.Peek()))) {
        at.Word();
        at.Take(',');
        at.SkipSpaces();
    }
    auto day = at.Number(2);
    at.SkipSpaces();
    // Three letters decide, so "September" is found as "sep".
    const std::string monthName = at.Word().substr(0, 3);
    int month = 0;
    for (std::size_t i = 0; i < MONTHS.size(); ++i) {
        if (monthName == MONTHS[i]) month = static_cast<int>(i) + 1;
    }
    at.SkipSpaces();
    auto year = at.Number(4);
    at.SkipSpaces();
    auto hour = at.Number(2);
    // A piece missing above left its optional empty or month at 0, and all are checked together
    // here before the minutes are read.
    if (!day || month == 0 || !year || !hour || !at.Take(':')) return std::nullopt;
    auto minute = at.Number(2);
    int second = 0;
    if (at.Take(':')) second = at.Number(2).value_or(0);
    if (!minute) return std::nullopt;
    at.SkipSpaces();
    int offset = 0;
    if (at.Peek() == '+' || at.Peek() == '-') {
        auto zone = NumericOffset(at);
        if (!zone) return std::nullopt;
        offset = *zone;
    } else {
        static const std::array<std::pair<const char*, int>, 12> ZONES = {{{"gmt", 0},
                                                                           {"ut", 0},
                                                                           {"utc", 0},
                                                                           {"z", 0},
                                                                           {"est", -5},
                                                                           {"edt", -4},
                                                                           {"cst", -6},
                                                                           {"cdt", -5},
                                                                           {"mst", -7},
                                                                           {"mdt", -6},
                                                                           {"pst", -8},
                                                                           {"pdt", -7}}};
        const std::string zone = at.Word();
        // A zone that is missing or not in the table leaves the offset at 0, which means UTC.
        // "est" gives -18000, so Seconds adds five hours.
        for (const auto& [name, hours] : ZONES) {
            if (zone == name) offset = hours * 3600;
        }
    }
    int fullYear = *year;
    // Two-digit years turn at 50: 49 becomes 2049 and 50 becomes 1950.
    if (fullYear < 100) fullYear += fullYear < 50 ? 2000 : 1900;
    return Seconds(fullYear, month, *day, *hour, *minute, second, offset);
}

}  // namespace

Feed FeedReader::Read(std::string_view xml) {
    // Nodes and their names live in this document. The Feed holds copies, so it can outlive it.
    pugi::xml_document document;
    // The default options read no document type declaration and expand no custom entity.
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!result) {
        throw engine::FormatException("XML error at offset " + std::to_string(result.offset) + ": " +
                                      result.description());
    }
    pugi::xml_node root = document.document_element();
    const std::string_view name = root.name();
    // "rss" must be the full name; the other two roots may carry any prefix.
    if (name == "rss") return ReadRss(root);
    if (LocalName(root) == "RDF") return ReadRdf(root);
    if (LocalName(root) == "feed") return ReadAtom(root);
    throw engine::FormatException("the document is no RSS or Atom feed");
}

std::optional<std::int64_t> FeedReader::ParseDate(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    text.remove_prefix(begin);
    if (text.empty()) return std::nullopt;
    // A hyphen at index 4 marks an ISO date: "2003-12-13" has one, while "07 Sep 2002" has an 'e'
    // there. The length test keeps that index in range.
    if (text.size() >= 5 && std::isdigit(static_cast<unsigned char>(text[0])) && text[4] == '-') return ParseIso(text);
    return ParseRfc822(text);
}

}  // namespace engine::feed
