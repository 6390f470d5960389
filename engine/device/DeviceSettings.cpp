/*
 * Pushes the command-line choices into the engine's device, language and audio systems. The short
 * ApplyTo reads LANG and passes it to the full one, which uses that single value for the device
 * info, the language and the culture, so all three agree unless a field overrides them.
 */
#include "engine/device/DeviceSettings.h"

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Reachability.h"
#include "engine/device/SpawnLauncher.h"
#include "engine/device/UrlOpener.h"
#include "engine/i18n/Localization.h"
#include "engine/loop/Engine.h"

namespace engine::device {

void DeviceSettings::ApplyTo(Engine& engine) const {
    const char* lang = std::getenv("LANG");
    ApplyTo(engine, lang ? lang : "");
}

void DeviceSettings::ApplyTo(Engine& engine, const std::string& lang) const {
    auto& info = engine.GetSystem<DeviceInfo>();
    info.SetPlatform(platform);
    info.SetSystemLocale(lang);
    if (!deviceId.empty()) info.SetDeviceId(deviceId);

    // nullopt lifts an earlier forced state, so applying again with offline false undoes it.
    engine.GetSystem<Reachability>().Force(offline ? std::optional(NetworkReachability::None) : std::nullopt);

    auto& opener = engine.GetSystem<UrlOpener>();
    opener.SetStoreSchemes(storeSchemes);
    if (openLinks) opener.SetLauncher(std::make_unique<SpawnLauncher>());

    auto& localization = engine.GetSystem<i18n::Localization>();
    if (!translationsDir.empty()) localization.SetTablesDirectory(translationsDir);
    // `language` wins, then the locale, then the default: with no language set, a LANG of
    // tr_TR.UTF-8 gives tr.
    const std::string fromLocale = i18n::Localization::LanguageFromLocale(lang);
    if (!language.empty()) {
        localization.SetLanguage(language);
    } else {
        localization.SetLanguage(fromLocale.empty() ? std::string(i18n::Localization::DefaultLanguage)
                                                    : fromLocale);
    }
    localization.SetCulture(i18n::Culture::FromName(culture.empty() ? lang : culture));

    if (sound) engine.GetSystem<audio::AudioSystem>().OpenDevice();
}

}  // namespace engine::device
