// The "download" command: one HTTP request through the fetcher, its reply handed back to the
// script as {"headers", "status", "body", "request"}. http(s) only, redirects included (the
// fetcher's client refuses every other scheme); each time-out is at most the run's remaining time
// and the reply is capped by the client's size limit. Any worker thread, several at once.
#pragma once

#include <memory>

#include "net/fetch/IFetcher.h"
#include "net/scripts/IDynamicScriptCommandHandler.h"

namespace corvalin {

class DownloadCommandHandler : public IDynamicScriptCommandHandler {
public:
    static constexpr const char* NAME = "download";

    explicit DownloadCommandHandler(std::shared_ptr<IFetcher> fetcher) : _fetcher(std::move(fetcher)) {}

    bool CanHandle(const NamedCommand& command) const override;
    // Throws as FetchRequest and the fetcher do (a missing "verb" or "url", an unsupported verb or
    // scheme), and engine::TimeoutException when the run has no time left.
    std::string Handle(const std::string& commandJson, std::chrono::milliseconds timeLeft) override;

private:
    std::shared_ptr<IFetcher> _fetcher;
};

}  // namespace corvalin
