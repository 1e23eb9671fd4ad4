// The browser's tabs file as it is found on disk (damaged, truncated or written by someone else):
// read by TabInfoStorage, written back and read again, which must give the same bytes.
#include <sstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "media/browser/TabInfoStorage.h"

namespace {

std::string Save(corvalin::TabInfoStorage& storage) {
    std::ostringstream out(std::ios::binary);
    fuzzsupport::FuzzCheck(storage.SaveToStream(out), "a read list saves");
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvalin::TabInfoStorage storage([](const std::string&) {});
    std::istringstream in(std::string(fuzzsupport::Text(data, size)), std::ios::binary);
    if (!storage.LoadFromStream(in)) {
        fuzzsupport::FuzzCheck(storage.Count() == 0, "a refused file reads no tab");
        return 0;
    }
    const std::string written = Save(storage);
    std::istringstream again(written, std::ios::binary);
    fuzzsupport::FuzzCheck(storage.LoadFromStream(again), "a written file reads back");
    fuzzsupport::FuzzCheck(Save(storage) == written, "a written file reads back as it was written");
    return 0;
}
