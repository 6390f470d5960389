#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Log.h"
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

    engine::Engine engine(engine::EngineOptions{.steppedClock = true});
    game::RegisterScenes(engine.Scenes());
    engine.Scenes().LoadScene("Loading");

    if (!options.headless) {
        engine::Log::Warning("no window backend is built yet; running headless");
    }
    int frames = 600;
    if (options.frames) frames = *options.frames;
    if (options.seconds) frames = static_cast<int>(*options.seconds / engine::Engine::FrameInterval + 0.5);
    engine.StepFrames(frames);
    engine::Log::Info("ran " + std::to_string(engine.GetFrameTime().frameCount) + " frames in scene " +
                      engine.Scenes().ActiveSceneName());
    return 0;
}
