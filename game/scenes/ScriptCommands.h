#pragma once

namespace engine::automation {
class ScriptRunner;
}

namespace game {

// The game's own script commands:
//   data clear         empties the saves and the device id, for a first launch (first line)
//   data set KEY TEXT  stores TEXT under KEY of the device store, before start-up reads it
//   data set-int KEY N stores the whole number N the same way (the player's level, "level_en")
//   expect-log TEXT    waits up to 30 s for a log line of the run containing TEXT
//   server-time S      the next server-time answer comes after S seconds (past 10 s it times out)
//   interactive        waits until the first scene is up and the loading screen takes no taps
//   network online|offline   the device has (or loses) its internet connection from now on
//   buy PRODUCT_ID     taps a buy button of the product, selling what the store lists grant for it
void RegisterScriptCommands(engine::automation::ScriptRunner& runner);

}  // namespace game
