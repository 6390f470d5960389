// What the game costs while nothing moves, in a real window on an Xvfb server of its own: CPU
// seconds per wall second over 10 s once the level (a new player's level 1) and once the menu have
// settled, and the resident memory then, beside the same level headless, with the largest shares
// of the window run's memory by mapping. Goals on the development machine: under 0.05 of a core
// idle, resident memory at most twice the headless figure. Beside them, what a scene that keeps
// drawing costs (the tutorial finger pulsing on a tile) with the renderer the window chose and
// with GL (llvmpipe here) named. Prints "skipped: no Xvfb" where no X server can be started.
// An argument names another game program to measure.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameLaunch.h"
#include "ScratchFolder.h"
#include "VirtualDisplay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr double SampleSeconds = 10;
constexpr auto ReadyTimeout = 60s;

// The game running in the background until this goes; stopped by its process id.
class Game {
public:
    Game(const fs::path& program, const std::vector<std::string>& args, const std::string& display,
         const std::vector<std::string>& extraEnv, const fs::path& log) {
        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e; ++e) {
            if (std::string_view(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
        }
        if (!display.empty()) env.push_back("DISPLAY=" + display);
        std::vector<std::string> all{program.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&_pid, all[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) _pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        for (int i = 0; i < 40; ++i) {
            if (waitpid(_pid, nullptr, WNOHANG) == _pid) return;
            std::this_thread::sleep_for(50ms);
        }
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    pid_t Pid() const { return _pid; }
    bool Running() const { return _pid > 0 && waitpid(_pid, nullptr, WNOHANG) == 0; }

private:
    pid_t _pid = 0;
};

// User plus system CPU seconds of a process, all its threads.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ResidentMegabytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// Resident megabytes by what is mapped: a library's file name, or the kind of anonymous memory.
std::vector<std::pair<double, std::string>> ResidentByMapping(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, double> sums;
    std::string name;
    for (std::string line; std::getline(in, line);) {
        const bool header = !line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                            line.find('-') < line.find(' ');
        if (header) {
            std::istringstream words(line);
            std::string range, perms, offset, device, inode, path;
            words >> range >> perms >> offset >> device >> inode;
            std::getline(words >> std::ws, path);
            name = path.empty() ? "[anonymous]" : fs::path(path).filename().string();
        } else if (line.rfind("Rss:", 0) == 0) {
            sums[name] += std::stod(line.substr(4)) / 1024;
        }
    }
    std::vector<std::pair<double, std::string>> sorted;
    for (auto& [n, mb] : sums) sorted.emplace_back(mb, n);
    std::sort(sorted.rbegin(), sorted.rend());
    return sorted;
}

bool WaitForFile(const fs::path& file, const Game& game) {
    const auto until = std::chrono::steady_clock::now() + ReadyTimeout;
    while (std::chrono::steady_clock::now() < until && game.Running()) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// The script that brings the game to a scene, lets it settle and signals it by a dump.
fs::path WriteScript(const fs::path& folder, const std::string& name, const std::string& scene,
                     const std::string& steps) {
    const fs::path script = folder / (name + ".txt");
    std::ofstream(script) << "expect scene " << scene << "\ninteractive\n" << steps << "wait 3\ndump "
                          << (folder / (name + ".ready.json")).string() << "\nwait 3600\n";
    return script;
}

// Past the walkthrough's message, the finger points at the first tile and pulses there.
constexpr const char* FingerPointing = "wait 1.5\ntap path:LevelScreen/Tutorial/Walkthrough/Message/GotIt\n";

struct Figures {
    double cores = 0;
    double residentMb = 0;
    std::vector<std::pair<double, std::string>> shares;
};

struct Run {
    std::string name;
    std::string scene;
    std::vector<std::string> args;
    std::string steps;
    std::vector<std::string> env;
};

std::optional<Figures> Measure(const fs::path& program, const fs::path& folder, const Run& run,
                               const std::string& display) {
    const std::string& name = run.name;
    const std::string& scene = run.scene;
    const fs::path script = WriteScript(folder, name, scene, run.steps);
    std::vector<std::string> args{"--data-dir",   (folder / (name + ".data")).string(),
                                  "--now",        "2026-03-01T10:00:00Z",
                                  "--seed",       "7",
                                  "--no-sound",   "--size",
                                  "540x960",      "--script",
                                  script.string()};
    args.insert(args.end(), run.args.begin(), run.args.end());
    Game game(program, args, display, run.env, folder / (name + ".log"));
    if (!WaitForFile(folder / (name + ".ready.json"), game)) {
        std::fprintf(stderr, "%s: the game never reached %s (log: %s)\n", name.c_str(), scene.c_str(),
                     (folder / (name + ".log")).c_str());
        return std::nullopt;
    }
    Figures figures;
    if (display.empty()) {
        figures.residentMb = ResidentMegabytes(game.Pid());
        return figures;
    }
    const double cpu0 = CpuSeconds(game.Pid());
    const auto wall0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(SampleSeconds));
    const double cpu1 = CpuSeconds(game.Pid());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    figures.cores = (cpu1 - cpu0) / wall;
    figures.residentMb = ResidentMegabytes(game.Pid());
    figures.shares = ResidentByMapping(game.Pid());
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path program = argc > 1 ? fs::path(argv[1]) : bench::GameProgram();
    bench::ScratchFolder scratch;
    auto display = bench::VirtualDisplay::Start(1280, 1024);
    if (!display) {
        std::puts("skipped: no Xvfb");
        return 0;
    }
    const std::string menuConfig = std::string(QUADRELLE_SOURCE_DIR) + "/tests/scripts/data/menu_config";
    const fs::path& folder = scratch.Path();
    const auto level = Measure(program, folder, {"level", "Main", {}, "", {}}, display->Name());
    const auto menu = Measure(program, folder, {"menu", "Menu", {"--config", menuConfig}, "", {}}, display->Name());
    const auto headless = Measure(program, folder, {"headless", "Main", {"--headless"}, "", {}}, "");
    const auto busy = Measure(program, folder, {"busy", "Main", {}, FingerPointing, {}}, display->Name());
    const auto busyGl =
        Measure(program, folder, {"busy-gl", "Main", {}, FingerPointing, {"SDL_RENDER_DRIVER=opengl"}}, display->Name());
    if (!level || !menu || !headless || !busy || !busyGl) return 1;
    std::printf("window, level 1 settled: %.3f CPU s per wall s over %.0f s, %.0f MB resident\n", level->cores,
                SampleSeconds, level->residentMb);
    std::printf("window, menu settled:    %.3f CPU s per wall s over %.0f s, %.0f MB resident\n", menu->cores,
                SampleSeconds, menu->residentMb);
    std::printf("headless, level 1:       %.0f MB resident (window/headless %.2f)\n", headless->residentMb,
                level->residentMb / std::max(1.0, headless->residentMb));
    std::printf("window, finger pulsing:  %.3f CPU s per wall s, %.0f MB resident; with GL named: %.3f, %.0f MB\n",
                busy->cores, busy->residentMb, busyGl->cores, busyGl->residentMb);
    std::puts("window level run, resident MB by mapping:");
    for (std::size_t i = 0; i < std::min<std::size_t>(8, level->shares.size()); ++i)
        std::printf("  %8.1f  %s\n", level->shares[i].first, level->shares[i].second.c_str());
    const bool idle = level->cores < 0.05 && menu->cores < 0.05;
    const bool memory = level->residentMb <= 2 * headless->residentMb;
    std::printf("goals: idle under 0.05 core %s; resident at most twice headless %s\n", idle ? "met" : "MISSED",
                memory ? "met" : "MISSED");
    return 0;
}
