/*
 * Drives ScriptRunner against the demo scene on a real Engine and checks its commands, failure
 * messages and exit codes, as well as the UI dump. The runner does not advance time: a loop calls
 * Update and, while that reports Running, steps the engine by one frame interval, so waits and
 * time limits pass in game time. Each test starts with a new engine and the popup open, so a plain
 * tap on a tile works only after Play has been tapped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "DemoScene.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/UiDump.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::automation::ScriptRunner;

namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>();
        demo::RegisterDemoScene(engine->Scenes());
        engine->Scenes().LoadScene("Demo");
    }
    void TearDown() override {
        // The engine goes before the log is reset, so anything it logs while shutting down still
        // falls under the quiet setting.
        engine.reset();
        Log::ResetForTests();
    }

    // Runs a script to its end, at most 20 s of frames.
    ScriptRunner::Status Run(ScriptRunner& runner) {
        // Update comes before Step, so a script that is done at once costs no frame. A script
        // still going after 1200 frames returns Running, which fails the caller's check instead of
        // hanging the test.
        for (int frame = 0; frame < 1200 && runner.Update() == ScriptRunner::Status::Running; ++frame) {
            engine->Step(Engine::FrameInterval);
        }
        return runner.CurrentStatus();
    }

    // Held by pointer so that a test can replace the engine midway by calling TearDown and SetUp,
    // as the input lock test does.
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(ScriptRunnerTest, TapsThroughTheHitTestAndExpectsTexts) {
    ScriptRunner runner(*engine);
    // "pear" finds the tile labelled PEAR, so the case of a label does not matter. An expected
    // text may be just a part: "Good luck" matches "Good luck! Selected: 0".
    runner.LoadText("tap \"Play\"\nexpect text \"Good luck\"\ntap \"pear\"\nexpect text \"Selected: 1\"\n");
    EXPECT_EQ(Run(runner), ScriptRunner::Status::Finished) << runner.Failure();
    EXPECT_EQ(runner.ExitCode(), 0);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndWhatWasThere) {
    struct Row {
        const char* name;
        const char* script;
        const char* message;
    };
    const Row rows[] = {
        {"covered tile", "# the popup is up\n\ntap \"APPLE\"\n",
         "script line 3: expected to tap \"APPLE\" within 5 s; no reachable"},
        {"missing text", "expect text \"Play\"\nexpect no-text \"Play\"\n",
         "script line 2: expected no visible text containing \"Play\" within 5 s; visible texts: "},
        {"wrong scene", "expect scene Main\n",
         "script line 1: expected scene \"Main\" within 10 s; the active scene is \"Demo\""},
        {"unknown command", "frames 1\nfly away\n", "script line 2: unknown command \"fly\""},
        {"bad argument", "wait soon\n", "script line 1: wait needs a number of 0 or more, got \"soon\""},
        {"bad path", "tap path:Canvas/Nowhere\n",
         "script line 1: expected to tap path:Canvas/Nowhere within 5 s; no active object"},
        {"missing object", "expect path Canvas/Nowhere\n",
         "script line 1: expected an active object at Canvas/Nowhere within 5 s"},
        {"object still there", "expect no-path Canvas/Popup\n",
         "script line 1: expected no active object at Canvas/Popup within 5 s"},
        {"screen without a size", "screen 720\n", "script line 1: usage: screen WIDTH HEIGHT"},
        {"forcing nothing", "tap \"Nothing here\" force\n",
         "script line 1: expected to force a tap on \"Nothing here\" within 5 s; there is no such active "
         "object"},
        {"tap with a stray word", "tap \"APPLE\" hard\n", "script line 1: usage: tap \"LABEL\" [force]"},
    };
    // The rows share one engine and scene, so a new row must not close the popup or change
    // anything else that a later row relies on.
    for (const Row& row : rows) {
        ScriptRunner runner(*engine);
        runner.LoadText(row.script);
        EXPECT_EQ(Run(runner), ScriptRunner::Status::Failed) << row.name;
        EXPECT_EQ(runner.ExitCode(), 1) << row.name;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test. The rows give the fixed beginning of a message and leave out tails
        // such as the list of visible texts.
        EXPECT_EQ(runner.Failure().rfind(row.message, 0), 0u) << row.name << ": " << runner.Failure();
    }
}

TEST_F(ScriptRunnerTest, WaitsCountGameTimeAndNewCommandsPlugIn) {
    ScriptRunner runner(*engine);
    int calls = 0;
    // The callback receives the parsed arguments and returns the step to run; Done ends that step.
    // The check on args shows that quotes keep two words together and that the comment is dropped.
    // It would also fail if "ping never" were prepared after quit.
    runner.Register("ping", [&](const std::vector<std::string>& args, ScriptRunner&) -> ScriptRunner::Step {
        EXPECT_EQ(args, std::vector<std::string>{"with spaces"});
        return [&calls] {
            ++calls;
            return ScriptRunner::StepResult::Done();
        };
    });
    const double start = engine->GetFrameTime().unscaledTime;
    runner.LoadText("wait 0.5\nping \"with spaces\" # comment\nframes 3\nquit\nping never\n");
    EXPECT_EQ(Run(runner), ScriptRunner::Status::Finished);
    EXPECT_EQ(calls, 1) << "nothing runs after quit";
    // The wait and three frames of 1/60 s add up to 0.55 s. The tolerance is far below one frame,
    // so ping and quit must not use up a frame of their own.
    EXPECT_NEAR(engine->GetFrameTime().unscaledTime - start, 0.5 + 3 * Engine::FrameInterval, 1e-6);
}

TEST_F(ScriptRunnerTest, AForcedTapReachesACoveredTarget) {
    // The popup covers the board: a plain tap fails (see above), a forced one selects the tile,
    // by label or by path.
    ScriptRunner runner(*engine);
    // The two taps go to different tiles, so the count rises from 1 to 2; a second tap on the same
    // tile would lower it. The last line shows that the popup is still open.
    runner.LoadText(
        "tap \"APPLE\" force\nexpect text \"Selected: 1\"\ntap path:Canvas/Board/Tile1 force\n"
        "expect text \"Selected: 2\"\nexpect text \"Find four groups of four\"\n");
    EXPECT_EQ(Run(runner), ScriptRunner::Status::Finished) << runner.Failure();
}

TEST_F(ScriptRunnerTest, ExpectsPathsAndSetsTheScreen) {
    ScriptRunner runner(*engine);
    runner.LoadText(
        "expect path Canvas/Popup\ntap \"Play\"\nexpect no-path Canvas/Popup\n"
        "screen 720 1280\nscreen dpi 326\nscreen safe-area 0 80 0 40\nframes 1\n");
    EXPECT_EQ(Run(runner), ScriptRunner::Status::Finished) << runner.Failure();
    EXPECT_EQ(render::Screen::Width(), 720);
    EXPECT_EQ(render::Screen::Height(), 1280);
    EXPECT_FLOAT_EQ(render::Screen::Dpi(), 326);
    // The script's insets become a rectangle measured from the bottom: the last number, 40, is y,
    // and 80 + 40 = 120 comes off the height of 1280, leaving 1160.
    EXPECT_EQ(render::Screen::SafeArea(), (Rect{0, 40, 720, 1280 - 120}));
    // The canvas follows the new screen.
    GameObject* canvas = engine->ActiveScene().FindRoot("Canvas");
    // The rect is in reference units, and the scale turns it into pixels. Both 720 / 1080 and 1280
    // / 1920 are 2/3, so 1080 x 1920 units give 720 x 1280.
    const Vector2 size = canvas->Transform().GetRect().Size() * canvas->Transform().LocalScale().x;
    EXPECT_NEAR(size.x, 720, 1e-2f);
    EXPECT_NEAR(size.y, 1280, 1e-2f);
}

TEST_F(ScriptRunnerTest, DumpListsActiveObjectsWithTextAndReachability) {
    engine->StepFrames(1);
    const nlohmann::json dump = automation::UiDump::Build();
    // Both pointers refer into dump, so it must stay alive and unchanged while they are in use.
    const nlohmann::json* play = nullptr;
    const nlohmann::json* tile = nullptr;
    for (const auto& o : dump["objects"]) {
        if (o["path"] == "Canvas/Popup/Panel/PlayButton") play = &o;
        if (o["path"] == "Canvas/Board/Tile0") tile = &o;
    }
    ASSERT_NE(play, nullptr);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE((*play)["raycastReachable"].get<bool>());
    EXPECT_FALSE((*tile)["raycastReachable"].get<bool>()) << "under the popup";
    EXPECT_EQ((*play)["sortingOrder"], 10);
    EXPECT_NE(std::find((*play)["components"].begin(), (*play)["components"].end(), "Button"),
              (*play)["components"].end());
    // The button is given no width of its own, so a value above 600 shows that the column has
    // stretched it across the 820 wide panel.
    EXPECT_GT((*play)["rect"]["width"].get<float>(), 600);
}

TEST_F(ScriptRunnerTest, ATapWaitsWhileInputIsOffAndNamesTheHeldLocksWhenItNeverComesBack) {
    struct Row {
        const char* name;
        double offFor;  // seconds input stays off; negative: it never comes back
        bool describer;
        const char* message;
    };
    const Row rows[] = {
        {"back within the tap's time", 2.0, true, nullptr},
        {"never back, locks named", -1, true,
         "script line 1: expected to tap \"Play\" within 5 s; input stayed switched off; held locks: "
         "\"Popup\", \"Tween\""},
        {"never back, nobody names a lock", -1, false,
         "script line 1: expected to tap \"Play\" within 5 s; input stayed switched off; held locks: none"},
    };
    for (const Row& row : rows) {
        // Each row needs an open popup and untouched input, so the fixture is rebuilt by hand. The
        // event system is fetched only afterwards, when the new engine exists.
        TearDown();
        SetUp();
        auto& events = input::EventSystem::Current();
        if (row.describer) events.SetLockDescriber([] { return std::vector<std::string>{"Popup", "Tween"}; });
        events.SetEnabled(false);
        ScriptRunner runner(*engine);
        const double comesBack = row.offFor;
        runner.LoadText("tap \"Play\"\nexpect text \"Good luck\"\n");
        ScriptRunner::Status status = ScriptRunner::Status::Running;
        const double start = engine->GetFrameTime().unscaledTime;
        // Written out instead of calling Run, because input has to come back midway. With offFor
        // at 2.0 that happens after about 120 frames, inside the tap's 5 s; a negative value never
        // switches it on, and the tap times out.
        for (int frame = 0; frame < 1200 && (status = runner.Update()) == ScriptRunner::Status::Running; ++frame) {
            if (comesBack >= 0 && engine->GetFrameTime().unscaledTime - start >= comesBack) events.SetEnabled(true);
            engine->Step(Engine::FrameInterval);
        }
        if (!row.message) {
            EXPECT_EQ(status, ScriptRunner::Status::Finished) << row.name << ": " << runner.Failure();
        } else {
            EXPECT_EQ(status, ScriptRunner::Status::Failed) << row.name;
            // Compared in full, unlike the prefix check above, so the lock names, or "none", must
            // match to the end.
            EXPECT_EQ(runner.Failure(), row.message) << row.name;
        }
    }
}
