#pragma once

#include <string>
#include <vector>

#include "engine/device/Platform.h"

namespace engine {
class Engine;
}

namespace engine::device {

// Everything the device, audio and language services take from the command line, in one
// place. A bare engine is inert (silent audio, links recorded and never opened, English);
// ApplyTo switches the real services on as these fields say.
struct DeviceSettings {
    bool offline = false;                   // --offline: no internet, whatever the probe says
    std::string language;                   // --lang <code>; "" reads LANG, else English
    std::string culture;                    // --culture <name>; "" reads LANG, else en-US
    Platform platform = Platform::Android;  // --platform <android|ios|macos|tvos|other>
    std::vector<std::string> storeSchemes;  // --store-scheme <scheme>, repeatable: app-store links
    std::string deviceId;                   // --device-id <id>; "" makes a random one
    bool sound = true;                      // --no-sound: keep audio silent (recorded)
    bool openLinks = true;                  // --no-open: record links, start no program
    std::string translationsDir;            // where <code>.json tables are; "" uses the source assets

    // Applies every field to the engine's services. `lang` stands for the LANG variable.
    void ApplyTo(Engine& engine, const std::string& lang) const;
    // The same, reading LANG from the environment.
    void ApplyTo(Engine& engine) const;
};

}  // namespace engine::device
