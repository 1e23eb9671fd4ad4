// The video sources' scripted fetchers: each only names its scripts in the script store (keys
// compared exactly); running them, the "download" command and the errors belong to
// FetcherScriptedBase. No state of their own: any thread, several tasks at once, as the base allows.
// A source bridge makes its fetcher once, on the main thread, and keeps it for its lifetime.
#pragma once

#include <memory>
#include <string>

#include "net/scripts/FetcherScriptedBase.h"

namespace corvalin::Networking::RemoteVideoSourceAPI::Fetchers {

// Streams only: search and list are rejected by the base without running a script.
class YoutubeStreamFetcherScripted : public FetcherScriptedBase {
public:
    using FetcherScriptedBase::FetcherScriptedBase;
    std::string StreamsScriptName() const override { return "Youtube:streams"; }
};

// Streams only.
class YoukuStreamFetcherScripted : public FetcherScriptedBase {
public:
    using FetcherScriptedBase::FetcherScriptedBase;
    std::string StreamsScriptName() const override { return "Youku:streams"; }
};

// Streams, search and the list of the source.
class VimeoStreamFethcerScripted : public FetcherScriptedBase {
public:
    using FetcherScriptedBase::FetcherScriptedBase;
    std::string StreamsScriptName() const override { return "Vimeo:streams"; }
    std::string SearchScriptName() const override { return "Vimeo:search"; }
    std::string ListScriptName() const override { return "Vimeo:list"; }
};

}  // namespace corvalin::Networking::RemoteVideoSourceAPI::Fetchers
