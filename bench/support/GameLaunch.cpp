/*
 * Starts programs with posix_spawn in the caller's environment and times them on the steady clock.
 * One way reads the child's stderr through a pipe and stops the clock once the caller's test
 * accepts the log; the other discards all output and times the whole run. Both wait for the child
 * to end, so it has to quit by itself, and both return no time when it cannot be started or ends
 * other than with exit code 0.
 */
#include "GameLaunch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

// POSIX leaves this declaration to the program.
extern char** environ;

namespace bench {

// Goes up two levels from the running benchmark's own executable, so the working directory does
// not matter: /build/bench/bench_ui leads to /build/quadrelle.
std::filesystem::path GameProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "quadrelle";
}

std::optional<double> LaunchUntil(const std::vector<std::string>& args,
                                  const std::function<bool(const std::string& log)>& reached) {
    using Clock = std::chrono::steady_clock;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The child has no use for the read end. These actions run in the child in the order they were
    // added.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string program = GameProgram().string();
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in all, which must not change until the spawn is done.
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop would never see the end of the pipe
    // after the child exits.
    close(pipeEnds[1]);
    std::optional<double> seconds;
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            seen.append(buffer, static_cast<std::size_t>(got));
            // Tests the whole log so far, because a marker can be split between two reads. Only
            // the first match sets the time; reading then continues so that the child cannot block
            // on a full pipe.
            if (!seconds && reached(seen)) seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A run that crashed or failed after the match loses its time too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds.reset();
    }
    close(pipeEnds[0]);
    return seconds;
}

std::optional<double> RunToExit(const std::filesystem::path& program, const std::vector<std::string>& args) {
    using Clock = std::chrono::steady_clock;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&child, all[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    waitpid(child, &status, 0);
    // Taken as soon as the wait returns, so it covers process creation, the run and the exit.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return seconds;
}

}  // namespace bench
