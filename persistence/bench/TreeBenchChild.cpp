/*
 * Measures one list load in a newly started process. The parent spawns its own executable with two
 * pipes as standard input and output, sends the stream, closes that pipe and parses the seconds
 * that come back. The child reads to the end of its input before it loads and prints, so the
 * parent can finish writing before it starts to read.
 */
#include "TreeBenchChild.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MemoryStream.h"
#include "UniversalList.h"

extern char** environ;

namespace {

// A pipe may accept only part of the data per call, so this continues from where the last write
// stopped.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    return text;
}

}  // namespace

double TimeLoadInChildProcess(const std::vector<uint8_t>& stream) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return -1;
    if (pipe(fromChild) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // If the child kept this write end, its own read of standard input would never reach the end.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    char self[] = "/proc/self/exe";
    char argument[64];
    std::snprintf(argument, sizeof argument, "%s", kLoadOnceArgument);
    char* argv[] = {self, argument, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // With this copy open, ReadAll below would wait forever, even after the child exits.
    close(fromChild[1]);
    const bool written = spawned == 0 && WriteAll(toChild[1], stream.data(), stream.size());
    // Closing signals the end of input, which the child awaits before loading.
    close(toChild[1]);
    const std::string answer = spawned == 0 ? ReadAll(fromChild[0]) : std::string();
    close(fromChild[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty()) return -1;
    return std::strtod(answer.c_str(), nullptr);
}

int RunLoadOnceChild() {
    std::string bytes = ReadAll(0);
    TMemoryStream stream(TStreamBytes(bytes.begin(), bytes.end()));
    bytes = std::string();
    const auto start = std::chrono::steady_clock::now();
    bool loaded = false;
    {
        // The inner scope puts the list's destruction inside the timed span.
        TUniversalList list;
        loaded = list.LoadFrom_ExternMemoryStream(stream, u"", true) && list.Count() > 0;
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (!loaded) return 1;
    std::printf("%.9f\n", seconds.count());
    return 0;
}
