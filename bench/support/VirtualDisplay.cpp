/*
 * Starts an Xvfb process, learns its display number through a pipe and owns the process until
 * destruction. Start returns an object only after a number has arrived; every failure before that
 * closes both pipe ends and leaves no child behind.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace bench {

std::optional<VirtualDisplay> VirtualDisplay::Start(int width, int height) {
    // Xvfb picks a free display itself and writes its number to the descriptor we give it.
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The child needs only the write end, which it inherits open under the number passed in the
    // arguments.
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                  std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                                  "tcp"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end must close, or the read below would not see the end of the pipe
    // when Xvfb exits early.
    close(ends[1]);
    std::string number;
    if (spawned == 0) {
        // Each byte may take up to ten seconds; a timeout, the pipe's end or the newline stops the
        // reading.
        pollfd wait{ends[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    }
    close(ends[0]);
    if (spawned != 0) return std::nullopt;
    if (number.empty()) {
        kill(pid, SIGTERM);
        // Reaped as well as stopped, so no zombie stays.
        waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    return VirtualDisplay(pid, ":" + number);
}

VirtualDisplay::VirtualDisplay(VirtualDisplay&& other) noexcept : _pid(other._pid), _name(std::move(other._name)) {
    // Zero marks the moved-from object as owning no process, so its destructor leaves the server
    // running.
    other._pid = 0;
}

VirtualDisplay::~VirtualDisplay() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
}

}  // namespace bench
