#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <gumbo.h>
#include <pugixml.hpp>

#include "engine/feed/FeedReader.h"
#include "sources/decks/RssParser.h"

namespace {

constexpr int ITEMS = 500;
constexpr std::size_t FEED_BYTES = 1 << 20;

// One item's description of about 2 KB: paragraphs with links, a line break and two pictures, as
// news feeds send them.
std::string Description(int item) {
    std::string html = "<div class=\"entry\"><p><img src=\"https://img.example/" + std::to_string(item) +
                       ".jpg\" width=\"640\"/></p>";
    while (html.size() < FEED_BYTES / ITEMS - 300) {
        html += "<p>Story " + std::to_string(item) +
                " goes on with <a href=\"https://site.example/more\">a link</a> and <b>some</b> words,<br/>"
                "then a little more text to read before the next paragraph.</p>";
    }
    return html + "<img src=\"https://img.example/footer.png\"/></div>";
}

std::string Escape(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else if (c == '&') escaped += "&amp;";
        else if (c == '"') escaped += "&quot;";
        else escaped += c;
    }
    return escaped;
}

// An RSS 2.0 feed of 500 items, about 1 MB, without a channel image.
std::string Feed() {
    std::string xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Bench</title>"
                      "<link>https://site.example</link><description>d</description>";
    for (int i = 0; i < ITEMS; ++i) {
        xml += "<item><title>Item " + std::to_string(i) + "</title><link>https://site.example/story/" +
               std::to_string(i) + "</link><author>desk@site.example</author><description>" +
               Escape(Description(i)) + "</description><pubDate>Mon, 01 Jan 2024 10:00:00 GMT</pubDate></item>";
    }
    return xml + "</channel></rss>";
}

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Reading a 1 MB RSS 2.0 feed of 500 items and turning it into articles (FeedReader::Read, then
// RssParser::ParseResource: the decks' whole parsing of one feed); the iteration time is theirs, and
// "vs_bare_parse" its ratio to a bare pugixml load of the same text plus a bare gumbo parse of
// every item's description, measured in the same loop (goal: at most 1.5).
void BM_ParseResourceRss2(benchmark::State& state) {
    const std::string xml = Feed();
    std::vector<std::string> descriptions;
    for (int i = 0; i < ITEMS; ++i) descriptions.push_back(Description(i));
    double ours = 0;
    double bare = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            const engine::feed::Feed feed = engine::feed::FeedReader::Read(xml);
            auto resources = corvalin::RssParser::ParseResource(feed);
            if (resources.size() != ITEMS) {
                state.SkipWithError("ParseResource lost items");
                break;
            }
            benchmark::DoNotOptimize(resources.data());
        }
        auto middle = std::chrono::steady_clock::now();
        {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
            for (const std::string& html : descriptions) {
                GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
                benchmark::DoNotOptimize(output);
                gumbo_destroy_output(&kGumboDefaultOptions, output);
            }
        }
        auto end = std::chrono::steady_clock::now();
        ours += Seconds(start, middle);
        bare += Seconds(middle, end);
        state.SetIterationTime(Seconds(start, middle));
    }
    state.counters["vs_bare_parse"] = bare > 0 ? ours / bare : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ParseResourceRss2)->UseManualTime()->MinWarmUpTime(0.5)->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace
