// A new player's whole process, headless on the built-in defaults with a fresh data folder: from
// the spawn to the first interactive frame of the first scene and the exit. It runs in turn with
// a bare program that starts SDL video, opens the same font, draws 16 words and opens an SQLite
// store in WAL (bare_start), each 15 times, and prints both medians and their ratio.
// Goal: the game within 2.5 times the bare program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "GameLaunch.h"
#include "Samples.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int Runs = 15;
constexpr double Goal = 2.5;

}  // namespace

int main() {
    bench::ScratchFolder scratch;
    const fs::path script = scratch.File("interactive.txt");
    std::ofstream(script) << "interactive\nquit\n";
    const fs::path bare = bench::GameProgram().parent_path() / "bench" / "bare_start";
    const std::string font = engine::render::FontLibrary::FindFontFile("DejaVuSans.ttf");
    if (font.empty()) {
        std::printf("skipped: DejaVuSans.ttf not found\n");
        return 0;
    }
    std::vector<double> game, yardstick, ratios;
    // One of each first, not counted: both start from a warm disk cache.
    for (int run = -1; run < Runs; ++run) {
        const fs::path data = scratch.Path() / ("data" + std::to_string(run + 1));
        const auto a = bench::RunToExit(bench::GameProgram(),
                                        {"--headless", "--data-dir", data.string(), "--script", script.string()});
        const auto b = bench::RunToExit(bare, {font, (scratch.Path() / ("bare" + std::to_string(run + 1))).string()});
        if (!a || !b) {
            std::printf("failed: %s did not run to a clean exit\n", !a ? "the game" : bare.c_str());
            return 1;
        }
        if (run < 0) continue;
        game.push_back(*a * 1000);
        yardstick.push_back(*b * 1000);
        ratios.push_back(*a / *b);
    }
    const double ratio = bench::Percentile(ratios, 0.5);
    std::printf("new player, start to first interactive frame and exit: median %.1f ms (p90 %.1f)\n",
                bench::Percentile(game, 0.5), bench::Percentile(game, 0.9));
    std::printf("bare SDL + font + 16 words + SQLite WAL:              median %.1f ms (p90 %.1f)\n",
                bench::Percentile(yardstick, 0.5), bench::Percentile(yardstick, 0.9));
    std::printf("ratio, run by run: median %.2f (goal at most %.1f): %s\n", ratio, Goal,
                ratio <= Goal ? "met" : "not met");
    return 0;
}
