/*
 * Makes clips and still pictures by running other programs as child processes, through one helper
 * that forks, executes and waits. An ffmpeg call counts as successful only when the program exits
 * with 0 and the output file exists.
 */
#include "tests/support/TestVideos.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace testsupport {

namespace {

// Runs `args` (the program first); true when it exits with 0.
bool Run(std::vector<std::string> args) {
    // Filled before the fork, because allocating in the child could block on a lock another thread
    // held. The pointers refer into `args`, which must not change before the exec.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Run without a shell, so no part of a path or title is read as a command; the child only execs
    // (other threads of the test may hold locks).
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        execvp(argv[0], argv.data());
        // Reached only when the exec failed; _exit skips the exit handlers and stream buffers
        // copied from the parent.
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunFfmpeg(std::vector<std::string> args) {
    // -nostdin stops ffmpeg reading the test's input, and -y overwrites an existing output instead
    // of asking.
    args.insert(args.begin(), {"ffmpeg", "-nostdin", "-v", "error", "-y"});
    return Run(std::move(args));
}

}  // namespace

bool MakeClip(const std::string& path, double seconds, int width, int height, const std::string& title,
              const std::vector<std::string>& outputOptions) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string source = "testsrc=duration=" + std::to_string(seconds) + ":size=" + std::to_string(width) +
                               "x" + std::to_string(height) + ":rate=10";
    std::vector<std::string> args{"-f", "lavfi", "-i", source,
                                  "-c:v", "mpeg4", "-pix_fmt", "yuv420p"};
    if (!title.empty()) {
        args.push_back("-metadata");
        args.push_back("title=" + title);
    }
    // ffmpeg applies output options to the next output named, so these must precede the path.
    args.insert(args.end(), outputOptions.begin(), outputOptions.end());
    args.push_back(path);
    return RunFfmpeg(std::move(args)) && std::filesystem::exists(path, error);
}

bool ExtractFramePng(const std::string& clip, double seconds, int width, const std::string& png) {
    std::error_code error;
    // A height of -1 keeps the aspect ratio: a 320x180 clip at width 160 gives 160x90.
    return RunFfmpeg({"-ss", std::to_string(seconds), "-i", clip, "-frames:v", "1", "-vf",
                      "scale=" + std::to_string(width) + ":-1", png}) &&
           std::filesystem::exists(png, error);
}

std::string Clips() {
    // Runs once per process, even with several threads calling; a failure is kept too, as the
    // empty string.
    static const std::string made = [] {
        const std::string folder = CORVALIN_CLIPS_DIR;
        return Run({CORVALIN_MAKE_CLIPS, folder}) ? folder : std::string();
    }();
    return made;
}

}  // namespace testsupport
