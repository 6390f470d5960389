#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/render/Screen.h"

namespace engine {
class Engine;
}

namespace engine::automation {

// How a run goes: a window on the real clock, or headless on the stepped clock.
struct RunOptions {
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string script;      // a test script to run; its end ends the run
    std::string screenshot;  // a PNG written at exit
    std::string dumpUi;      // a UI dump written at exit
    std::optional<int> width, height;
    std::optional<render::SafeAreaInsets> safeArea;
    std::optional<float> dpi;
    // Width over height: a wider window (or --size) shows the game in a centred area of this
    // shape at full height, with bars beside it. 0 allows any shape.
    float widestAspect = 0;
    std::string title = "Quadrelle";
    std::string firstScene = "Loading";
    // Adds commands to the script runner before the script is read.
    std::function<void(class ScriptRunner&)> extendScript;
};

// The program's run loop, shared by the game and by test programs with their own scenes.
// With a display and without headless it opens a resizable portrait window and runs the real
// clock at the target frame rate until the window closes; otherwise it steps frames of 1/60 s.
// Headless rendering happens only for a screenshot. However the run ends (the window closed, the
// script or frame count over, SIGTERM or SIGINT, the game's own quit) it ends through the engine's
// quit, then the exit files are written. Returns the exit code: 0, or 1 when the script failed
// (its message goes to stderr).
class AppRunner {
public:
    using Setup = std::function<void(Engine&)>;
    static int Run(const RunOptions& options, const Setup& setup);
    // Headless runs without a script or a count stop after this many frames.
    static constexpr int DefaultHeadlessFrames = 600;
};

}  // namespace engine::automation
