// Runs a call in a child process that an alarm ends after a few seconds and whose
// memory is bounded, so that a call that blocks or runs away fails its test instead
// of hanging it (or filling the machine). Answers the text the call returned, or
// nothing when the child did not finish by itself.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace watchdog {

inline std::optional<std::string> WithinSeconds(const std::function<std::string()>& call,
                                                unsigned seconds = 5) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(pipeEnds[0]);
        alarm(seconds);
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit memory{1ul << 30, 1ul << 30};
        setrlimit(RLIMIT_AS, &memory);
#endif
        const std::string text = call();
        const ssize_t written = write(pipeEnds[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace watchdog
