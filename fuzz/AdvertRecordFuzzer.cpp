// The advert record the plug-in sends (MoPubAdData::FromJson): any text, a JSON object or not, with
// members missing, mistyped or out of range. What was read writes back to text that reads into an
// equal record. The same bytes, as UTF-16 units, go through the event data's letter shift: each unit
// comes back unchanged or as a Latin letter, never lost or added.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "social/ads/EventCreatorHelper.h"
#include "social/ads/MoPubAdData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using corvalin::EventCreatorHelper;
    using corvalin::MoPubAdData;
    if (std::optional<MoPubAdData> read = MoPubAdData::FromJson(fuzzsupport::Text(data, size))) {
        std::optional<MoPubAdData> again = MoPubAdData::FromJson(read->ToJson());
        fuzzsupport::FuzzCheck(again && *again == *read, "a written advert reads back equal");
    }

    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
    const int key = size ? data[0] % 10 : 3;
    const std::u16string shifted = EventCreatorHelper::Create(units, key);
    fuzzsupport::FuzzCheck(shifted.size() == units.size(), "the shift keeps every unit");
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = shifted[i];
        const bool latin = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        fuzzsupport::FuzzCheck(c == units[i] || latin, "a unit is kept or becomes a Latin letter");
    }
    (void)EventCreatorHelper::Create(fuzzsupport::Text(data, size), key);
    return 0;
}
