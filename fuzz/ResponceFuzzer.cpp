// A reply of the maker's API as the request layer hands it to the app: the input's first line is
// the status code, the lines up to the first empty one are headers ("Name: value"), the rest is the
// body. The body is parsed as the send routine parses it, then every reader of Responce runs. The
// only failures allowed are the engine's own exceptions for headers that are not numbers.
#include <cstdlib>
#include <string>

#include "engine/json/JSONNode.h"
#include "engine/kernel/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "net/request/Responce.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(fuzzsupport::Text(data, size));
    const std::size_t split = input.find("\n\n");
    const std::string head = input.substr(0, split);
    std::string body = split == std::string::npos ? std::string() : input.substr(split + 2);

    std::size_t lineEnd = head.find('\n');
    const std::int64_t code = std::strtoll(head.substr(0, lineEnd).c_str(), nullptr, 10);
    corvalin::Responce::HeaderMap headers;
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 1;
        lineEnd = head.find('\n', start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) headers[line.substr(0, colon)] = line.substr(colon + 1);
    }

    engine::JSONNode json = engine::JSONNode::TryParse(body).value_or(engine::JSONNode());
    const std::string error = code == 0 ? "Cannot connect to destination host" : "";
    corvalin::Responce reply(std::move(json), std::move(body), code, error, headers);
    (void)reply.IsSuccess();
    (void)reply.JSON().ToString();
    fuzzsupport::FuzzCheck(reply.FailureText().size() <= 64 + error.size() + 2048, "the failure text is cut");
    reply.Check([] {}, [](const std::string&) {});
    for (int perPage : {1, 2, 7}) fuzzsupport::Tolerating([&] { (void)reply.GetPageCount(perPage); });
    fuzzsupport::Tolerating([&] { (void)reply.TotalCount(); });
    fuzzsupport::Tolerating([&] { (void)reply.GetDelta(); });
    for (const auto& header : headers) {
        const std::string& name = header.first;
        fuzzsupport::Tolerating([&] { (void)reply.GetHeader<std::int32_t>(name, -1); });
        fuzzsupport::Tolerating([&] { (void)reply.GetHeader<std::int64_t>(name, -1); });
        (void)reply.GetHeader<std::string>(name, "");
    }
    return 0;
}
