// One page as the web-engine stand-in lays it out: its address, title, whether it loaded, and the
// regions a touch can hit. The layout is deliberately plain: every link and every input field of
// the document, in document order, is one full-width row of ROW_HEIGHT pixels from the top of the
// page; the page is as tall as its rows, and at least one viewport.
//
// Pages come from the HTML that the host or a test preset for an address, or are fetched over
// http(s) from the loopback interface only: the stand-in never leaves the machine, so any other
// host gives the engine's error page, as an unreachable address would. A fetch that was redirected
// is the page at the address it reached (an error page when that is not on this machine).
// Plain value; the loader blocks (call it on a Java thread, never the main thread).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace android_side {

struct PageRegion {
    enum class Kind { Link, Field };
    Kind kind = Kind::Link;
    std::int32_t top = 0;  // page pixels, bottom exclusive
    std::int32_t bottom = 0;
    std::string target;      // Link: the resolved address; Field: the field's name
    bool newWindow = false;  // Link with target="_blank": opening it is a popup request
};

struct WebPage {
    static constexpr std::int32_t ROW_HEIGHT = 40;
    static constexpr const char* ERROR_TITLE = "Problem loading page";

    std::string url;
    std::string title;    // the document's <title>, or the address when it has none
    bool loaded = false;  // false: the error page (nothing reachable at the address)
    std::vector<PageRegion> regions;
    std::int32_t contentHeight = 0;

    // The region at a point of the page (not of the viewport); null when none.
    const PageRegion* RegionAt(float pageY) const;
    bool IsInsecure() const;

    // Title and regions from a document; links resolved against `url`.
    static WebPage FromHtml(const std::string& url, const std::string& html, std::int32_t viewportHeight);
    static WebPage ErrorPage(const std::string& url, std::int32_t viewportHeight);
    // The preset document when given; else about:blank, or a fetch from a loopback http(s) server,
    // announced to `beforeFetch` (when given) just before the request goes out.
    static WebPage Load(const std::string& url, const std::optional<std::string>& presetHtml,
                        std::int32_t viewportHeight,
                        const std::function<void(const std::string&)>& beforeFetch = nullptr);
};

// Address helpers of the stand-in (no dot-segment normalisation).
namespace web_address {
// A typed address without a scheme gets "http://", as a browser's address fix-up does.
std::string FixUp(const std::string& typed);
// `href` against the page at `base`; empty for links that go nowhere (fragments, javascript:).
std::string Resolve(const std::string& base, const std::string& href);
// Whether an http(s) address names this machine (127.0.0.0/8, localhost, [::1]).
bool IsLoopback(const std::string& url);
std::string WithoutFragment(const std::string& url);
}  // namespace web_address

}  // namespace android_side
