// The folder of scripts/make-clips' clips for the benchmarks, made (by running the script) on first
// use; the build gives the folder and the script. Main thread, before the timed loops.
#pragma once

#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace benchsupport {

inline const std::string& ClipsDir() {
    static const std::string clips = [] {
        const pid_t child = fork();
        if (child == 0) {
            execl(CORVALIN_MAKE_CLIPS, CORVALIN_MAKE_CLIPS, CORVALIN_CLIPS_DIR, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return std::string(CORVALIN_CLIPS_DIR);
    }();
    return clips;
}

}  // namespace benchsupport
