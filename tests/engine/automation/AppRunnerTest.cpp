/*
 * Runs an application headless through AppRunner and checks that a run, however it ends, calls the
 * quit hook once and writes the UI dump after it. Each parameter row picks one ending: the script
 * runs out, the script quits, the frame limit is reached, the game quits itself or SIGTERM
 * arrives. A probe component counts into a Seen on the test's stack, which outlives the run. A
 * separate test checks that the signal handler is put back afterwards.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/automation/AppRunner.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using engine::automation::AppRunner;
using engine::automation::RunOptions;

namespace {

// What one run of the probe scene saw.
struct Seen {
    int quits = 0;
    int frames = 0;
};

// Counts frames and quits; on quit it shows "Goodbye", so the exit dump tells whether it came after.
class QuitProbe final : public Component {
public:
    // Points at a local of the test, so the counts can be read after Run returns, whatever became
    // of the component.
    Seen* seen = nullptr;
    GameObject* goodbye = nullptr;
    std::optional<int> quitAtFrame;     // the game asks to quit itself
    std::optional<int> signalAtFrame;  // the process is asked to stop

protected:
    void Update() override {
        ++seen->frames;
        // The count rises first, so frames are numbered from 1: with quitAtFrame 5 the fifth
        // Update asks to quit, and that row accepts no sixth.
        if (quitAtFrame && seen->frames == *quitAtFrame) Application::Quit();
        // The signal hits the test process itself, so a handler must be installed while the run
        // lasts; SIGTERM's default action would end the whole test program.
        if (signalAtFrame && seen->frames == *signalAtFrame) std::raise(SIGTERM);
    }
    void OnApplicationQuit() override {
        ++seen->quits;
        goodbye->SetActive(true);
    }
};

struct Case {
    const char* name;
    const char* script;  // empty: no script
    std::optional<int> frames;
    std::optional<int> quitAtFrame;
    std::optional<int> signalAtFrame;
    // Both bounds are inclusive. At 60 frames a second "wait 0.5" takes 30 frames, and the row
    // allows up to 32.
    int minFrames;
    int maxFrames;
};

class AppRunnerTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The case name and process id keep the folders apart when several test processes run at
        // once.
        folder = std::filesystem::temp_directory_path() /
                 ("app_runner_" + std::string(GetParam().name) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Log::ResetForTests();
    }

    std::filesystem::path folder;
};

TEST_P(AppRunnerTest, EveryEndOfTheRunQuitsOnceThenWritesTheExitFiles) {
    const Case& c = GetParam();
    RunOptions options;
    options.headless = true;
    options.frames = c.frames;
    options.firstScene = "Probe";
    options.dumpUi = (folder / "exit.json").string();
    if (*c.script) {
        options.script = (folder / "run.txt").string();
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before Run reads it.
        std::ofstream(options.script) << c.script;
    }
    Seen seen;
    const int code = AppRunner::Run(options, [&](Engine& engine) {
        engine.Scenes().Register("Probe", [&](Scene&) {
            GameObject* root = GameObject::Create("Root");
            root->AddComponent<ui::Canvas>();
            GameObject* goodbye = GameObject::Create("Goodbye", root);
            goodbye->SetActive(false);
            auto* probe = root->AddComponent<QuitProbe>();
            probe->seen = &seen;
            probe->goodbye = goodbye;
            probe->quitAtFrame = c.quitAtFrame;
            probe->signalAtFrame = c.signalAtFrame;
        });
    });

    EXPECT_EQ(code, 0);
    EXPECT_EQ(seen.quits, 1) << "the quit hooks run exactly once";
    EXPECT_GE(seen.frames, c.minFrames);
    EXPECT_LE(seen.frames, c.maxFrames);
    std::ifstream dumpFile(options.dumpUi);
    ASSERT_TRUE(dumpFile) << "the exit dump is written";
    const std::string dump((std::istreambuf_iterator<char>(dumpFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(dump.find("Root/Goodbye"), std::string::npos) << "the exit dump follows the quit hooks";
}

// In the last two rows the limit of 100 frames is a backstop: if the quit or signal were ignored,
// the run would still end, but far above maxFrames.
INSTANTIATE_TEST_SUITE_P(
    Ends, AppRunnerTest,
    ::testing::Values(Case{"ScriptRunsOut", "wait 0.5\n", {}, {}, {}, 30, 32},
                      Case{"ScriptQuits", "wait 0.25\nquit\nwait 5\n", {}, {}, {}, 15, 17},
                      Case{"FrameCountReached", "", 12, {}, {}, 12, 12},
                      Case{"GameAsksToQuit", "", 100, 5, {}, 5, 5},
                      Case{"StopSignal", "", 100, {}, 7, 7, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppRunnerSignalTest, AStopSignalAfterTheRunIsTheProcessDefaultAgain) {
    Log::SetQuiet(true);
    RunOptions options;
    options.headless = true;
    options.frames = 2;
    options.firstScene = "Empty";
    AppRunner::Run(options, [](Engine& engine) { engine.Scenes().Register("Empty", [](Scene&) {}); });
    Log::ResetForTests();
    // std::signal returns the handler that was set before, so this one call both reads the current
    // one and sets the default.
    void (*current)(int) = std::signal(SIGTERM, SIG_DFL);
    EXPECT_EQ(current, SIG_DFL) << "the run gives the signal back as it found it";
}

}  // namespace
