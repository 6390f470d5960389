/*
 * Checks the built-in configuration: values held in code, values read from asset files, and the
 * text registered as the default for each key. Config is static, so the tests steer it from
 * outside through the streaming assets path, the theme and the stored state. Where a test changes
 * the folder after values were read, it resets the static state first. The last two tests cover
 * files that are missing or broken, and a read-ahead whose folder is no longer the current one.
 */
#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/json/Json.h"
#include "framework/core/StaticState.h"
#include "game/config/Config.h"
#include "game/config/RemoteConfig.h"
#include "game/startup/GameFixture.h"
#include "game/theme/ThemeManager.h"

namespace {

using game::Config;

class ConfigTest : public game_test::GameFixture {};

TEST_F(ConfigTest, ChapterRulesDefaultRoundTripsThroughItsTextKeys) {
    const std::string text = Config::DefaultText("ChapterRules");
    // The int keys are written as JSON strings in number order, and reading them back must turn
    // "28" into 28 again.
    EXPECT_EQ(text, R"({"0":"defaultChapterBundle","28":"chapterBundle","56":"chapterBundle2"})");
    const auto parsed = engine::Json::Read<std::map<int, std::string>>(text);
    EXPECT_EQ(parsed, Config::ChapterRules1());
}

TEST_F(ConfigTest, LiteralDefaultsHoldTheirTables) {
    EXPECT_EQ(Config::KeepPlaying1(), (std::vector<int>{250, 450, 650, 850}));
    EXPECT_EQ(Config::DefaultText("Experiments"), R"({"TestName":"","Variant":""})");
    EXPECT_EQ(Config::DefaultText("Rewards"), "{}");
    EXPECT_EQ(Config::InitialData1().at("max_life"), 3);
    EXPECT_EQ(Config::BoosterCountsPerPurchase1().count("life"), 0u);
    EXPECT_EQ(Config::NotificationTexts().Find("pt-daily")->at(1),
              "O desafio diário de hoje chegou! Resolva agora e ganhe suas recompensas!");
    EXPECT_EQ(Config::NotificationTexts().begin()->first, "en-daily");
}

TEST_F(ConfigTest, TheEightNewTuningKeysHaveBuiltInValues) {
    // GetGameConfig throws for a key it can find neither remotely nor in the built-in table, so
    // not throwing shows that the key has a value.
    for (const char* key :
         {"magnifier_required_points", "magnifier_unlock_level", "show_interstitial_during_game_v2",
          "show_interstitial_start_game_v2", "interstitial_freq_ingame", "interstitial_freq_menu",
          "ingame_max_interstitial_count", "show_interstitial_level_in_game"}) {
        SCOPED_TRACE(key);
        EXPECT_NO_THROW(game::RemoteConfig::GetGameConfig(key));
    }
    EXPECT_GT(Config::GameConfig1().at("magnifier_unlock_level"),
              Config::GameConfig1().at("pass_unlock_level"));
}

TEST_F(ConfigTest, FifthKeepPlayingCostsTheLastPrice) {
    // The count starts at 1 and picks from 250, 450, 650, 850. Count 4 gives the fourth price, and
    // 5 or 12 run past the end and stay at 850.
    const struct { int count, price; } rows[] = {{1, 250}, {2, 450}, {4, 850}, {5, 850}, {12, 850}};
    for (const auto& row : rows)
        EXPECT_EQ(game::RemoteConfig::GetKeepPlayingPrice(row.count), row.price) << row.count;
    // With a list of two prices, count 5 gives 200, so the limit follows the list in use and not a
    // fixed length of four.
    game::RemoteConfig::SetKeepPlaying(std::make_shared<std::vector<int>>(std::vector<int>{100, 200}));
    EXPECT_EQ(game::RemoteConfig::GetKeepPlayingPrice(5), 200);
}

TEST_F(ConfigTest, PaletteEntriesRepeatAfterTwenty) {
    const auto& light = Config::GetColors();
    // Twenty colours laid out twice, so index 22 is index 2 again.
    ASSERT_EQ(light.size(), 40u);
    EXPECT_EQ(light[2], "#bfbfff");
    EXPECT_EQ(light[22], "#bfbfff");
    EXPECT_EQ(light[6], light[14]);  // positions 7 and 15 share a colour
    game::ThemeManager::UseStore(store);
    game::ThemeManager::SetCurrent(game::ThemeMode::Dark);
    // GetColors is called again after the switch, because light was fetched under the earlier
    // theme.
    EXPECT_EQ(Config::GetColors()[2], "#f7c0c0");
    EXPECT_EQ(Config::GetColors()[22], "#f7c0c0");
}

TEST_F(ConfigTest, FileDefaultsAreRegisteredAsTheirOwnText) {
    const std::string shop = engine::Files::ReadAllText(game_test::FixtureAssets() / "Shop.json");
    // The registered default is the file's text character for character, not the parsed shop
    // written out again.
    EXPECT_EQ(Config::DefaultText("Shop"), shop);
    ASSERT_TRUE(Config::Shop1().Coins.has_value());
    EXPECT_FALSE(Config::Shop1().IapBoosters.has_value());    // absent: the store hides the section
    EXPECT_EQ(Config::Products1().begin()->first, "no_ads");  // the file's order
    EXPECT_EQ(Config::Products1().Find("bundle_booster")->Type, engine::sdk::ProductType::Consumable);
    EXPECT_EQ(Config::BundlesNew1().at("bundle_safety").Level, 0);
    EXPECT_EQ(Config::Levels1().Levels.size(), 3u);
    EXPECT_EQ(Config::Groups1().at("ball").size(), 2u);
}

TEST_F(ConfigTest, RewardsInsideRecordsAreWrittenBackUnchanged) {
    const auto& rewards = Config::BundlesNew1().at("bundle_safety").Rewards;
    ASSERT_EQ(rewards.size(), 1u);
    // The whole record must survive reading and writing, including the text under Pl and the order
    // of the members.
    EXPECT_EQ(engine::Json::Write(rewards), R"([{"type":2,"A":5,"Pl":"keep"}])");
}

TEST_F(ConfigTest, AMissingOrBrokenDefaultFileLeavesOnlyItsMemberEmpty) {
    const auto assets = folder / "assets";
    // Cut off in the middle of a list, so the file exists but cannot be parsed. Only levels.json
    // is copied whole; the other default files are left missing.
    engine::Files::WriteAllText(assets / "Shop.json", "{\"Coins\": [");
    engine::Files::WriteAllText(assets / "levels.json",
                                engine::Files::ReadAllText(game_test::FixtureAssets() / "levels.json"));
    engine::Paths::SetStreamingAssetsPath(assets);

    EXPECT_EQ(Config::Levels1().Levels.size(), 3u);
    EXPECT_FALSE(Config::Shop1().Coins.has_value());
    // The broken text is not registered as the default either; the key gets an empty text.
    EXPECT_EQ(Config::DefaultText("Shop"), "");
    EXPECT_TRUE(Config::Groups1().empty());
    EXPECT_TRUE(Logged("Config: Shop.json does not hold its defaults"));
    EXPECT_TRUE(Logged("Config: groups.json is missing from the streaming assets"));
    EXPECT_EQ(CountLogged("Config: "), 6);  // five missing files and the broken one
}

TEST_F(ConfigTest, TheCatalogueReadAheadServesOnlyTheFolderItWasReadFrom) {
    Config::ReadCatalogueAhead();
    Config::ReadCatalogueAhead();  // a second call while the first runs changes nothing
    EXPECT_EQ(Config::Levels1().Levels.size(), 3u);
    EXPECT_EQ(Config::Levels1().Levels.at("2").Difficulty, game::Difficulty::HARD);
    EXPECT_EQ(Config::Groups1().at("ball").size(), 2u);
    EXPECT_EQ(Config::DefaultText("Levels"),
              engine::Files::ReadAllText(game_test::FixtureAssets() / "levels.json"));

    // Read ahead from one folder, used after the game pointed at another.
    framework::StaticState::ResetAll();
    // Starts reading from the fixture's folder. The path changes only afterwards, so the result
    // belongs to a folder that is no longer current.
    Config::ReadCatalogueAhead();
    const auto assets = folder / "assets";
    const std::string level = R"({"Levels":{"9":{"ws":["ball"]}}})";
    engine::Files::WriteAllText(assets / "levels.json", level);
    engine::Paths::SetStreamingAssetsPath(assets);
    // One level named 9 comes from the new folder. Three levels would mean that the outdated
    // read-ahead had been used.
    ASSERT_EQ(Config::Levels1().Levels.size(), 1u);
    EXPECT_EQ(Config::Levels1().Levels.begin()->first, "9");
    EXPECT_EQ(Config::DefaultText("Levels"), level);
    // The new folder has no groups.json. The table must be empty and the miss logged, although the
    // read-ahead had a folder with groups in it.
    EXPECT_TRUE(Config::Groups1().empty());
    EXPECT_TRUE(Logged("Config: groups.json is missing from the streaming assets"));
}

}  // namespace
