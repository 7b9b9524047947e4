#pragma once

// The real binary as a child process, for tests that stop it from outside (a signal,
// a kill) and then read what it printed and what it left on disk.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace sky::test {

struct Child {
    pid_t pid = -1;
    int output = -1;  // its stdout and stderr
};

// Starts args[0] with its output into a pipe. A small pipe makes a chatty child block
// as soon as the test stops reading (it then stands still where the test wants it).
inline Child StartChild(const std::vector<std::string>& args, bool smallPipe = false) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    if (smallPipe) fcntl(fds[0], F_SETPIPE_SZ, 4096);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads the child's output until `marker` shows up (empty: to its end) or the
// output ends or stays silent for two minutes.
inline std::string ReadUntil(const Child& child, const std::string& marker) {
    std::string seen;
    char buf[4096];
    while (marker.empty() || seen.find(marker) == std::string::npos) {
        pollfd p{child.output, POLLIN, 0};
        if (poll(&p, 1, 120000) <= 0) break;
        const ssize_t n = read(child.output, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
    }
    return seen;
}

// The exit status, or -1 when the child did not end within a generous bound (it is
// then killed: a hang must fail the test, not the run).
inline int WaitForExit(pid_t pid) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace sky::test
