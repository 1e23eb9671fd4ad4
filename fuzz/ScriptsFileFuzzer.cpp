// The fetcher scripts file as the static content host or the cache gives it: read by the script
// store's format check. A file either reads as a table of texts or is refused with a reason; a
// table read from a file never holds more entries than the file has bytes.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "net/scripts/RemoteScriptLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    std::string error;
    auto table = corvalin::RemoteScriptLoader::ParseScriptsFile(fuzzsupport::Text(data, size), &error);
    fuzzsupport::FuzzCheck(table.has_value() || !error.empty(), "a refused file says why");
    fuzzsupport::FuzzCheck(!table || table->size() <= size, "no more scripts than bytes");
    return 0;
}
