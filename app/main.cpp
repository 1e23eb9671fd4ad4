// corvalin-vr: the desktop host. Runs the app headless from a script.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "app/DesktopHost.h"

namespace {

void Usage(std::ostream& out) {
    out << "usage: corvalin-vr [--script FILE] [--data-dir DIR] [--log-level d|i|w|e|off]\n"
           "  --script FILE     commands to run (default: standard input)\n"
           "  --data-dir DIR    the app's data folder (default: ~/.local/share/corvalin-vr)\n"
           "  --log-level L     the lowest level of the app's log that is shown and kept (default: d)\n";
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/corvalin-vr";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/corvalin-vr";
    return "corvalin-vr-data";
}

}  // namespace

int main(int argc, char** argv) {
    corvalin::host::HostOptions options;
    options.dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "corvalin-vr: " << name << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--script") {
            options.scriptPath = value("--script");
        } else if (arg == "--data-dir") {
            options.dataDir = value("--data-dir");
        } else if (arg == "--log-level") {
            options.logLevel = corvalin::AppLog::ParseLevel(value("--log-level"));
        } else if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        } else {
            std::cerr << "corvalin-vr: unknown option " << arg << "\n";
            Usage(std::cerr);
            return 2;
        }
    }

    corvalin::host::DesktopHost host(options, std::cout);
    if (options.scriptPath.empty()) return host.Run(std::cin);
    std::ifstream script(options.scriptPath);
    if (!script) {
        std::cerr << "corvalin-vr: cannot open script " << options.scriptPath << "\n";
        return 2;
    }
    return host.Run(script);
}
