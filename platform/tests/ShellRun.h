#pragma once
// Runs a shell command for a test and collects what it prints (standard output and error together).

#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <string>

struct TShellRun {
    int code = -1;  // the exit code; -1 when the command did not start or did not exit normally
    std::string output;
};

// Reads up to the command's end. A read cut short by a signal is taken up again: stopping there
// would close the pipe under the command, which then dies of SIGPIPE with its message unread.
inline TShellRun RunShell(const std::string& command) {
    TShellRun r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, pipe);
        r.output.append(buffer, n);
        if (n > 0) continue;
        if (std::ferror(pipe) && errno == EINTR) {
            std::clearerr(pipe);
            continue;
        }
        break;
    }
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
