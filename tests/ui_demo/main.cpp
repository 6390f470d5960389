// The demo scene under the game's own run loop and flags, for scripted UI runs.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/automation/AppRunner.h"
#include "engine/automation/DemoScene.h"
#include "engine/loop/Engine.h"

int main(int argc, char** argv) {
    app::Options options;
    try {
        // argv + 1 leaves out the program name. A std::exception thrown while parsing ends the run
        // with status 2 and the usage on stderr; asking for help prints that text to stdout and
        // returns 0.
        options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ui_demo: %s\n%s", e.what(), app::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    auto run = options.ToRunOptions();
    // Assigned after the conversion, so both replace whatever ToRunOptions put there.
    run.title = "Quadrelle UI demo";
    run.firstScene = "Demo";
    return engine::automation::AppRunner::Run(
        run, [](engine::Engine& engine) { demo::RegisterDemoScene(engine.Scenes()); });
}
