/*
 * Starts one child process per Launch and keeps its pid until Poll has collected its exit status,
 * so ended programs do not linger as zombies.
 */
#include "engine/device/SpawnLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine::device {

bool SpawnLauncher::Launch(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The error number is returned directly, not left in errno.
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        Log::Warning("could not start " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    _children.push_back(pid);
    return true;
}

void SpawnLauncher::Poll() {
    std::erase_if(_children, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child runs, which keeps the pid; ECHILD means there is nothing
        // left to wait for.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

}  // namespace engine::device
