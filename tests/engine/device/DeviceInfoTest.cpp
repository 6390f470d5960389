/*
 * Checks what the engine reports about the build and the machine: version, device id, names and
 * memory, the language worked out from a locale string, and the platform. The version and the
 * making of ids are static calls; the rest is read from the DeviceInfo system of an Engine built
 * by the test.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/device/DeviceInfo.h"
#include "engine/loop/Engine.h"

namespace engine::device {
namespace {

TEST(DeviceInfoTest, VersionIsTheBuildsDottedVersion) {
    EXPECT_EQ(DeviceInfo::Version(), QUADRELLE_VERSION);
    EXPECT_TRUE(std::regex_match(std::string(DeviceInfo::Version()), std::regex(R"(\d+\.\d+\.\d+)")));
}

TEST(DeviceInfoTest, DeviceIdIsRandomHexStableForTheEngineAndOverridable) {
    std::set<std::string> ids;
    // A set drops duplicates, so it reaches fifty entries only if all the ids differ; an id worked
    // out from fixed machine data would leave just one.
    for (int i = 0; i < 50; ++i) ids.insert(DeviceInfo::MakeDeviceId());
    EXPECT_EQ(ids.size(), 50u) << "never derived from the machine";
    for (const auto& id : ids) EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{16}"))) << id;

    Engine engine;
    auto& info = engine.GetSystem<DeviceInfo>();
    const std::string first = info.DeviceId();
    EXPECT_EQ(info.DeviceId(), first);
    info.SetDeviceId("fixed-for-a-script");
    EXPECT_EQ(info.DeviceId(), "fixed-for-a-script");
}

TEST(DeviceInfoTest, MachineFactsAreFilledIn) {
    Engine engine;
    auto& info = engine.GetSystem<DeviceInfo>();
    EXPECT_FALSE(info.DeviceName().empty());
    EXPECT_FALSE(info.DeviceModel().empty());
    EXPECT_NE(info.OperatingSystem().find("Linux"), std::string::npos) << info.OperatingSystem();
    EXPECT_GT(info.SystemMemoryMB(), 16);
}

TEST(DeviceInfoTest, SystemLanguageFromTheLocale) {
    struct Row {
        const char* locale;
        const char* code;
        const char* name;
    };
    // The language is the part before the underscore, so "pt_BR" gives "pt". A language that is
    // not supported ends like "C.UTF-8" or an empty locale, with an empty code and the name
    // "Unknown".
    const Row rows[] = {
        {"tr_TR.UTF-8", "tr", "Turkish"},
        {"es_ES@euro", "es", "Spanish"},
        {"pt_BR", "pt", "Portuguese"},
        {"en_GB.UTF-8", "en", "English"},
        {"de_DE.UTF-8", "", "Unknown"},
        {"C.UTF-8", "", "Unknown"},
        {"", "", "Unknown"},
    };
    Engine engine;
    auto& info = engine.GetSystem<DeviceInfo>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        info.SetSystemLocale(row.locale);
        EXPECT_EQ(info.SystemLanguageCode(), row.code);
        EXPECT_EQ(info.SystemLanguage(), row.name);
    }
}

TEST(PlatformTest, ParsesEveryNameInAnyCaseAndNothingElse) {
    for (const auto& entry : PlatformNames) {
        EXPECT_EQ(ParsePlatform(entry.flag), entry.platform);
        EXPECT_EQ(ParsePlatform(entry.name), entry.platform);
        EXPECT_EQ(NameOf(entry.platform), entry.name);
    }
    // Matching covers the whole text: a longer word or a name split by a space gives nullopt, not
    // the nearest platform.
    for (const char* bad : {"", "androidx", "windows", "i os"})
        EXPECT_EQ(ParsePlatform(bad), std::nullopt) << bad;
    Engine engine;
    EXPECT_EQ(engine.GetSystem<DeviceInfo>().GetPlatform(), Platform::Android)
        << "remote data is keyed by it";
}

}  // namespace
}  // namespace engine::device
