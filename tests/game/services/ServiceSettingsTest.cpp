/*
 * Checks how deployment settings are read from services.json in the data folder and from
 * environment variables, and which of the two wins. The tests write a file, hand the reader a
 * made-up environment, and compare the resulting settings and the log. They also pin the fixed
 * list of attribution keys, against which event names are checked.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServicesFixture.h"

namespace game::testing {
namespace {

class ServiceSettingsTest : public ServicesFixture {
protected:
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before Read opens the file.
    void WriteFile(const std::string& text) { std::ofstream(data->path / "services.json") << text; }
    // Mimics getenv: a name that is not in the map gives null. The returned pointer refers to text
    // inside the function's own map, so it is valid only while that function object lives.
    static ServiceSettings::Environment Environment(std::map<std::string, std::string> values) {
        return [values = std::move(values)](const char* name) -> const char* {
            const auto it = values.find(name);
            return it == values.end() ? nullptr : it->second.c_str();
        };
    }
    bool AnyLogHolds(const std::string& fragment) {
        for (const auto& line : logs) {
            if (line.message.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(ServiceSettingsTest, TheFileAndTheEnvironmentFillTheSettingsAndTheEnvironmentWins) {
    // The file mixes good members with an unknown one, a number where text is needed and an event
    // outside the fixed list, so one read shows that bad members are skipped and good ones kept.
    WriteFile(R"({"exceptionWebhook": "https://hooks.example/services/T/B/file",
                  "supportAddress": "help@quadrelle.example",
                  "adUnits": "not a member",
                  "bannerUnit": 42,
                  "attributionEvents": {"level_50_completed": "abc123", "level_51_completed": "zzz999"}})");
    const auto settings = ServiceSettings::Read(
        data->path, Environment({{"QUADRELLE_EXCEPTION_WEBHOOK", "https://hooks.example/services/T/B/env"},
                                 {"QUADRELLE_AD_SDK_KEY", "key-from-env"},
                                 {"QUADRELLE_ATTRIBUTION_EVENTS", R"({"no_ads": "noads1"})"}}));
    EXPECT_EQ(settings.exceptionWebhook, "https://hooks.example/services/T/B/env");
    EXPECT_EQ(settings.supportAddress, "help@quadrelle.example");
    EXPECT_EQ(settings.adSdkKey, "key-from-env");
    EXPECT_EQ(settings.bannerUnit, "") << "a member of the wrong kind is skipped";
    // Events are merged, not replaced: level_50_completed comes from the file, no_ads from the
    // environment's JSON text, and level_51_completed is dropped.
    EXPECT_EQ(settings.attributionEvents,
              (std::map<std::string, std::string>{{"level_50_completed", "abc123"}, {"no_ads", "noads1"}}));
    EXPECT_EQ(settings.adPlatform, "AppLovin") << "plain settings keep their built-in value";
    EXPECT_TRUE(AnyLogHolds("unknown member \"adUnits\""));
    EXPECT_TRUE(AnyLogHolds("\"bannerUnit\" needs a text"));
    EXPECT_TRUE(AnyLogHolds("\"level_51_completed\" is not an attribution event"));
    // These fragments cover a webhook, an SDK key and event tokens from both sources.
    for (const char* secret : {"hooks.example", "key-from-env", "abc123", "noads1"})
        EXPECT_FALSE(AnyLogHolds(secret)) << "values are never logged";
}

TEST_F(ServiceSettingsTest, NoFileAndNoEnvironmentLeaveEverythingOff) {
    // Valid JSON of the wrong kind: an array is reported in the log and leaves the settings as
    // they would be without a file.
    WriteFile("[1, 2]");
    const auto settings = ServiceSettings::Read(data->path, Environment({}));
    EXPECT_TRUE(settings.exceptionWebhook.empty());
    EXPECT_TRUE(settings.purchaseWebhook.empty());
    EXPECT_TRUE(settings.attributionEvents.empty());
    EXPECT_TRUE(AnyLogHolds("services.json is not a JSON object"));
    EXPECT_TRUE(Settings().Get().exceptionWebhook.empty()) << "nothing is read before LoadDeployment";
}

TEST_F(ServiceSettingsTest, TheAttributionKeysAreThe55FixedOnes) {
    const auto& keys = DeploymentSettings::AttributionKeys();
    EXPECT_EQ(keys.size(), 55u);
    EXPECT_EQ(DeploymentSettings::MilestoneLevels().size(), 51u);
    // A milestone far up the range is in the list, while level 51 is not, which is why the reader
    // refuses that event above.
    EXPECT_NE(std::find(keys.begin(), keys.end(), "level_357_completed"), keys.end());
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "level_51_completed"), keys.end());
}

}  // namespace
}  // namespace game::testing
