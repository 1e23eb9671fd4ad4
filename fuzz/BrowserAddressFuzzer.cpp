// An address from outside the page (typed in the address bar, a bookmark, an opening) and one the
// engine is about to load, put through the browser's address policy. Nothing may throw; an address
// let through from outside is one the engine may load, and the label form holds no query.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "media/browser/BrowserAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzzsupport::Text(data, size));
    using corvalin::BrowserAddress;
    if (auto address = BrowserAddress::FromOutside(text); address && !address->empty()) {
        if (!BrowserAddress::EngineMayLoad(*address)) std::abort();
    }
    (void)BrowserAddress::EngineMayLoad(text);
    if (BrowserAddress::WithoutQuery(text).find_first_of("?#") != std::string::npos) std::abort();
    return 0;
}
