#pragma once

#include "engine/sdk/common/SdkSettings.h"

namespace engine {
class Engine;
namespace automation {
class ScriptRunner;
}
}  // namespace engine

namespace engine::sdk {

// The one call that sets every platform stand-in of an engine from its settings, and the
// script commands that steer them.
class Sdk {
public:
    // Records go to <data>/sdk; each service takes its part of the settings. With `overlays`
    // the full-screen ad, the banner, the purchase sheet and the developer panel are drawn in
    // the game's UI; `interactive` (a window) makes them wait for the player's taps instead of
    // answering by the settings.
    static void Configure(Engine& engine, const SdkSettings& settings, bool overlays = false,
                          bool interactive = false);

    // "sdk iap approve|cancel|fail|defer|duplicate|interrupt|none", "sdk iap resolve OUTCOME",
    // "sdk ads close|tap", "sdk config fetch|failure|throttled", "sdk notify open ID",
    // "sdk bundles fail N", "sdk push FROM [KEY=VALUE...]", "sdk panel show|hide",
    // "sdk panel set NAME VALUE", "sdk panel press NAME", "sdk expect SERVICE CALL".
    static void RegisterCommands(automation::ScriptRunner& runner);
};

}  // namespace engine::sdk
