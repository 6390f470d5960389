/*
 * Checks that one DeviceSettings value, applied to an engine, reaches the services it configures:
 * localization, reachability, device info, the link opener, audio and the HTTP client. Each case
 * fills the struct, calls ApplyTo with a locale text in the form of LANG, then reads the outcome
 * back from the engine's systems.
 */
#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/DeviceSettings.h"
#include "engine/device/HttpClient.h"
#include "engine/device/Reachability.h"
#include "engine/device/UrlOpener.h"
#include "engine/i18n/Localization.h"
#include "engine/loop/Engine.h"

namespace engine::device {
namespace {

// Settings as a test or script fills them: no sound device, no programs started.
DeviceSettings Quiet() {
    DeviceSettings settings;
    settings.sound = false;
    settings.openLinks = false;
    return settings;
}

TEST(DeviceSettingsTest, LanguageAndCultureComeFromFlagsElseLangElseEnglish) {
    struct Row {
        const char* name;
        const char* languageFlag;
        const char* cultureFlag;
        const char* lang;
        const char* language;
        const char* culture;
    };
    // Language and culture are settled separately: flag "pt" with LANG "en_US.UTF-8" gives
    // language pt but culture en-US. When LANG names a language that is not supported, as
    // "de_DE.UTF-8" does, the culture falls back to en-US along with the language.
    const Row rows[] = {
        {"LANG alone", "", "", "tr_TR.UTF-8", "tr", "tr-TR"},
        {"flags win over LANG", "es", "pt-BR", "tr_TR.UTF-8", "es", "pt-BR"},
        {"language flag, culture from LANG", "pt", "", "en_US.UTF-8", "pt", "en-US"},
        {"LANG unset", "", "", "", "en", "en-US"},
        {"LANG of a language we lack", "", "", "de_DE.UTF-8", "en", "en-US"},
        {"C locale", "", "", "C.UTF-8", "en", "en-US"},
        {"unknown language flag keeps English", "xx", "", "", "en", "en-US"},
    };
    engine::testing::LogCapture log;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own engine, so a language left by one row cannot pass for the English
        // default of the next.
        Engine engine;
        DeviceSettings settings = Quiet();
        settings.language = row.languageFlag;
        settings.culture = row.cultureFlag;
        settings.ApplyTo(engine, row.lang);
        auto& localization = engine.GetSystem<i18n::Localization>();
        EXPECT_EQ(localization.LanguageCode(), row.language);
        EXPECT_EQ(localization.CurrentCulture().Name(), row.culture);
    }
}

TEST(DeviceSettingsTest, OfflinePlatformDeviceIdAndStoreSchemesReachTheirServices) {
    Engine engine;
    engine::testing::LogCapture log;
    DeviceSettings settings = Quiet();
    settings.offline = true;
    settings.platform = Platform::IOS;
    settings.deviceId = "0123456789abcdef";
    // Only the listed store scheme is let through: itms-apps opens, while market, another store's
    // scheme, stays refused in the same engine.
    settings.storeSchemes = {"itms-apps"};
    settings.ApplyTo(engine, "");

    EXPECT_EQ(engine.GetSystem<Reachability>().Current(), NetworkReachability::None);
    EXPECT_EQ(engine.GetSystem<DeviceInfo>().GetPlatform(), Platform::IOS);
    EXPECT_EQ(engine.GetSystem<DeviceInfo>().DeviceId(), "0123456789abcdef");
    EXPECT_TRUE(engine.GetSystem<UrlOpener>().IsAllowed("itms-apps://apps.example/id1"));
    EXPECT_FALSE(engine.GetSystem<UrlOpener>().IsAllowed("market://details?id=x"));
    EXPECT_FALSE(engine.GetSystem<audio::AudioSystem>().HasDevice());

    HttpResponse response;
    // Nothing has to listen on this port, because the forced offline state answers the request
    // within one step. The callback writes to a local, which outlives that step.
    engine.GetSystem<HttpClient>().Get("http://127.0.0.1:9/", [&](const HttpResponse& r) { response = r; });
    engine.StepFrames(1);
    EXPECT_EQ(response.error, "offline");
}

}  // namespace
}  // namespace engine::device
