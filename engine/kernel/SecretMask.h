// The secrets of the run that no log line may show: the session token, the device account's
// credentials, provider tokens. Their holders keep each named slot current; the log facades (the
// engine's Debug log and the app's AppLog) pass every line through Apply, so a secret echoed back
// inside outside text (a reply body in a failure text, an exception's message) is masked wherever
// it appears. A value replaced in its slot stays masked for the rest of the run, since a server may
// still echo an old token; the newest RETIRED_LIMIT such values are kept.
// Any thread: the set is locked, and Apply never calls out.
#pragma once

#include <string>

namespace engine {

class SecretMask {
public:
    static constexpr const char* MASK = "***";
    static constexpr std::size_t RETIRED_LIMIT = 32;

    // Makes `value` the slot's secret ("" clears the slot; the value it held stays masked).
    static void Set(const std::string& slot, const std::string& value);
    // The text with every occurrence of every secret replaced by MASK, longer secrets first.
    static std::string Apply(std::string text);

    // Tests only: forgets every secret.
    static void ResetForTests();
};

}  // namespace engine
