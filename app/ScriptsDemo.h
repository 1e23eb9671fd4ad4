// What the host shows of the fetcher scripts: once start-up has loaded them, the line
// "fetcher scripts: N (cache|download|built-in)", and the command "api streams SOURCE ID", which
// runs SOURCE's streams script ("Youtube", "Youku", "Vimeo") for the video ID on a pool task and
// prints the streams when they arrive. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace corvalin::host {

class DesktopHost;

inline constexpr const char* STREAMS_COMMAND = "streams";

void InstallScriptsDemo(DesktopHost& host);
// `args`: the source and the video id.
void RunStreamsCommand(DesktopHost& host, const std::vector<std::string>& args);

}  // namespace corvalin::host
