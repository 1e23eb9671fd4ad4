// Base of the fetchers that speak HTTP themselves. It fixes the server-certificate rule every one of
// them follows: the platform's ordinary validation, a certificate accepted only when its chain builds
// to a trusted root and it matches the host; a revocation status that cannot be determined does not
// reject it by itself. The engine's synchronous client applies exactly that rule (verification on,
// no revocation requirement), so the subclasses only need to exchange through it.
#pragma once

#include "net/fetch/IFetcher.h"

namespace corvalin {

class BaseHttpFetcher : public IFetcher {
public:
    static constexpr int NO_REPLY_STATUS = 524;
    static constexpr const char* NO_REPLY_TEXT = "Timeout Occured";
    static constexpr const char* ONLY_GET_AND_POST = "Only GET and POST requests are supported now";

protected:
    // The reply body as text: decoded from the content type's character set (UTF-8 when none is
    // named), read line by line with every line followed by one line feed ("\r\n" and "\r" end lines
    // too); an empty body stays empty.
    static std::string ReadBody(const std::string& bytes, const std::string& contentType);
    // Each header's value (repeated headers joined by commas) split at every comma, parts keeping
    // their blanks; headers without a value left out.
    static FetchResponseHeaders SplitHeaders(const std::vector<std::pair<std::string, std::string>>& fields);
    // The upper-cased verb, or engine::ArgumentException for anything but GET and POST.
    static std::string CheckedVerb(const std::string& verb);
};

}  // namespace corvalin
