// corvalin-vr: the desktop host. Runs the app headless from a script.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "app/DesktopHost.h"
#include "engine/async/ThreadPool.h"
#include "engine/kernel/Exceptions.h"

namespace {

// The stream is a parameter because asked-for help goes to standard output, while a bad option
// prints the same text on standard error.
void Usage(std::ostream& out) {
    out << "usage: corvalin-vr [--script FILE] [--data-dir DIR] [--log-level d|i|w|e|off] [--key-file FILE]\n"
           "                   [--no-devservices] [--api-base URL] [--static-base URL] [--facebook-login]\n"
           "                   [--launch-video ID [--launch-mode N] [--launch-title T]] [--launch-image PATH]\n"
           "                   [--build-window NAME] [--video-base URL]\n"
           "                   [--media-dir DIR] [--clips-dir DIR]\n"
           "  --script FILE     commands to run (default: standard input)\n"
           "  --data-dir DIR    the app's data folder (default: ~/.local/share/corvalin-vr)\n"
           "  --log-level L     the lowest level of the app's log that is shown and kept (default: d)\n"
           "  --key-file FILE   key of the stored secrets (default: DIR/keystore/settings.key)\n"
           "  --no-devservices  do not start the embedded stand-in services\n"
           "  --api-base URL    the maker's API (default: the embedded services)\n"
           "  --static-base URL the static content host (default: the embedded services)\n"
           "  --video-base URL  the video services' stand-ins, each below its path there (default: the\n"
           "                    embedded services); keys come from CORVALIN_YOUTUBE_API_KEY and the like\n"
           "  --facebook-login  log in to Facebook on the phone before start-up (the app links it)\n"
           "  --launch-video ID start as if another app asked to play the online video ID (\"youtube:abc\")\n"
           "  --launch-mode N   its launch mode, 0 to 11 (default: 0, a flat picture)\n"
           "  --launch-title T  its title\n"
           "  --launch-image PATH start as if another app asked to show the image file PATH\n"
           "  --build-window NAME the build's window name (youtubePlaylists, youtube360, browser)\n"
           "  --media-dir DIR   the phone's media: DIR/Pictures and DIR/Movies (default: DIR/media of\n"
           "                    the data folder)\n"
           "  --clips-dir DIR   video clips the embedded services stream under /video/clips/\n"
           "                    (scripts/make-clips makes them)\n"
           "exit status: 0 the script ran to its end or the app quit; 2 a bad option or script line;\n"
           "  3 the data folder cannot be used; 4 another error stopped the host (one line on\n"
           "  standard error says what failed)\n";
}

// The host lives only inside this function, so it is destroyed before main shuts the thread pool
// down, whether the run returns or throws.
int RunHost(const corvalin::host::HostOptions& options) {
    corvalin::host::DesktopHost host(options, std::cout);
    // With no script named, commands are read from standard input until it ends, which lets a
    // script be piped in or typed.
    if (options.scriptPath.empty()) return host.Run(std::cin);
    std::ifstream script(options.scriptPath);
    // The host is already built at this point, so an unusable data folder is reported before an
    // unreadable script. The script's failure is status 2, like a bad option.
    if (!script) {
        std::cerr << "corvalin-vr: cannot open script " << options.scriptPath << "\n";
        return 2;
    }
    return host.Run(script);
}

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/corvalin-vr; otherwise
// HOME=/srv/vr gives /srv/vr/.local/share/corvalin-vr; with neither, the folder is relative to the
// working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/corvalin-vr";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/corvalin-vr";
    return "corvalin-vr-data";
}

// An empty URL stays empty instead of becoming "/", so an option left blank is not turned into a
// path. "host/api" becomes "host/api/", and "host/api/" is unchanged.
std::string WithSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url.push_back('/');
    return url;
}

}  // namespace

int main(int argc, char** argv) {
    corvalin::host::HostOptions options;
    options.dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Reads the argument after the current option and moves the loop's own index onto it, so
        // the loop does not take the value for an option. Whatever follows is accepted: in
        // "--script --help" the script is named "--help".
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "corvalin-vr: " << name << " needs a value\n";
                // The lambda has to return a string, so it ends the process itself. No host exists
                // yet at this stage, so none is left half shut.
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
        } else if (arg == "--key-file") {
            options.keyFile = value("--key-file");
        } else if (arg == "--api-base") {
            options.apiBase = WithSlash(value("--api-base"));
        } else if (arg == "--static-base") {
            options.staticBase = WithSlash(value("--static-base"));
        } else if (arg == "--video-base") {
            options.videoBase = WithSlash(value("--video-base"));
        } else if (arg == "--facebook-login") {
            options.facebookLogin = true;
        } else if (arg == "--launch-video") {
            options.launch.videoId = value("--launch-video");
        } else if (arg == "--launch-mode") {
            std::string mode = value("--launch-mode");
            char* end = nullptr;
            long parsed = std::strtol(mode.c_str(), &end, 10);
            // Each test catches a different input. For "7x" the end pointer stops at the x; for an
            // empty text it stands on the terminator, so emptiness is tested separately;
            // 3000000000 parses where long has 64 bits but does not fit the int it is cast to.
            if (mode.empty() || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) {
                std::cerr << "corvalin-vr: --launch-mode needs a whole number\n";
                return 2;
            }
            options.launch.videoMode = static_cast<int>(parsed);
        } else if (arg == "--launch-title") {
            options.launch.videoTitle = value("--launch-title");
        } else if (arg == "--launch-image") {
            options.launch.imagePath = value("--launch-image");
        } else if (arg == "--build-window") {
            options.launch.buildWindow = value("--build-window");
        } else if (arg == "--media-dir") {
            options.mediaDir = value("--media-dir");
        } else if (arg == "--clips-dir") {
            options.clipsDir = value("--clips-dir");
        } else if (arg == "--no-devservices") {
            options.embeddedServices = false;
        } else if (arg == "--help" || arg == "-h") {
            // Options are handled in order, so help wins only over what comes after it: an unknown
            // option earlier on the line has already ended the run with status 2.
            Usage(std::cout);
            return 0;
        } else {
            std::cerr << "corvalin-vr: unknown option " << arg << "\n";
            Usage(std::cerr);
            return 2;
        }
    }

    // Holds the exit status across the try block, so that normal ends and caught errors all pass
    // through the pool shutdown below.
    int code = 0;
    // Nothing that a file or the app does may end the host with a signal: what escapes start-up
    // and the frame loop is one line on standard error and a documented status.
    try {
        // Statuses returned by the run, such as 2 for a script that cannot be opened, pass through
        // unchanged; only exceptions are mapped to 3 or 4.
        code = RunHost(options);
    } catch (const corvalin::host::HostFault& fault) {
        std::cerr << "corvalin-vr: " << fault.what() << "\n";
        // This handler must stand before the catch-all, which would otherwise take the fault too
        // and report 4 instead of 3.
        code = 3;
    } catch (...) {
        // The catch-all has no name for what was thrown, so the text is drawn from the current
        // exception, which also covers types not derived from std::exception.
        std::cerr << "corvalin-vr: stopped by an error: " << engine::Clip(engine::FullText(std::current_exception()))
                  << "\n";
        code = 4;
    }
    // At application end: queued worker tasks are dropped, running ones joined.
    engine::ThreadPool::Shared().Shutdown();
    // Help and bad options return from inside the loop and do not come through here; they leave
    // before a host has been started.
    return code;
}
