#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/automation/AppRunner.h"
#include "engine/loop/Engine.h"
#include "game/scenes/Scenes.h"

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quadrelle: %s\n%s", e.what(), app::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    return engine::automation::AppRunner::Run(
        options.ToRunOptions(), [](engine::Engine& engine) { game::RegisterScenes(engine.Scenes()); });
}
