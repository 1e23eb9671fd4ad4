// A stored object read by JsonFieldSet (as the settings file and other stored records are): every
// field type, members in any order, missing, mistyped or out of range. What was read writes back
// to text that reads into an equal object.
#include <cstdint>
#include <string>

#include "engine/json/JsonFieldSet.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Record {
    float single = 0.5f;
    double wide = 0.25;
    std::int32_t small = 7;
    std::int64_t large = -7;
    bool flag = true;
    std::string text = "kept";
};

const engine::JsonFieldSet<Record>& Fields() {
    static const engine::JsonFieldSet<Record> fields = [] {
        engine::JsonFieldSet<Record> made;
        made.Field("single", &Record::single)
            .Field("wide", &Record::wide)
            .Field("small", &Record::small)
            .Field("large", &Record::large)
            .Field("flag", &Record::flag)
            .Field("text", &Record::text);
        return made;
    }();
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Record read;
    if (!Fields().FromJsonOverwrite(fuzzsupport::Text(data, size), read)) return 0;
    const std::string written = Fields().ToJson(read);
    Record again{0, 0, 0, 0, false, ""};
    fuzzsupport::FuzzCheck(Fields().FromJsonOverwrite(written, again), "a written record reads back");
    fuzzsupport::FuzzCheck(Fields().ToJson(again) == written, "a written record reads back equal");
    return 0;
}
