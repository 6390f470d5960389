/*
 * Tests the rules that decide whether enough time has passed for another interstitial, and the
 * manager that keeps one rule per source. A rule compares the clock with the moment of its last
 * stamp. Stamps come from UpdateLastShowed or from the manager's OnInterstitialShowed, which may
 * stamp more than one rule. The fixture replaces the clock with a member that moves when Pass is
 * called, so waits are exact and need no frames.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "game/services/ads/DefaultInterTimeController.h"
#include "game/services/ads/InGameInterTimeController.h"
#include "game/services/ads/InterTimeControllersManager.h"
#include "game/services/ads/MenuInterTimeController.h"

namespace game::testing {
namespace {

class PacingTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The function reads the member at each call, so a later Pass is seen by rules that
        // already exist.
        Context().now = [this] { return clock; };
        config["interstitial_freq_ingame"] = 30;
        config["interstitial_freq_menu"] = 90;
        config["ingame_max_interstitial_count"] = 2;
        config["show_interstitial_level_in_game"] = 10;
        // The config is handed over after it is filled. A test that changes it later has to call
        // this again, as the one with the erased key does.
        Context().UseGameConfig(config);
    }
    void Pass(double seconds) { clock = clock.AddSeconds(seconds); }

    engine::DateTime clock{2025, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc};
    InterTimeControllersManager rules;
};

TEST_F(PacingTest, DefaultWaitsItsWholeSeconds) {
    DefaultInterTimeController rule;
    rule.UpdateLastShowed();
    Pass(59.999);
    // The elapsed time is cut to whole seconds before it is compared: 59.999 becomes 59 and is
    // refused, and one more millisecond makes it 60.
    EXPECT_FALSE(rule.EnoughTimePassed()) << "59.999 s count as 59";
    Pass(0.001);
    EXPECT_TRUE(rule.EnoughTimePassed());
}

TEST_F(PacingTest, InGameIsCappedPerLevelAndANewLevelStartsAgain) {
    auto level = std::make_shared<InGameInterTimeController>();
    level->UpdateLastShowed();
    rules.AddInterTimeController(InterstitialSource::InGame, level);
    for (int shown = 0; shown < 2; ++shown) {
        Pass(30);
        ASSERT_TRUE(level->EnoughTimePassed()) << "interstitial " << shown + 1;
        // Showing is reported through the manager, which restarts the 30 seconds and adds to the
        // level's count. After two reports the limit of 2 is reached, so 600 further seconds
        // change nothing.
        rules.OnInterstitialShowed(*level);
    }
    Pass(600);
    EXPECT_FALSE(level->EnoughTimePassed()) << "the third of a level, however long after";

    // The old rule has to go first, because a source that already has a rule ignores a second one.
    rules.RemoveInterTimeController(InterstitialSource::InGame);
    auto next = std::make_shared<InGameInterTimeController>();
    next->UpdateLastShowed();
    rules.AddInterTimeController(InterstitialSource::InGame, next);
    Pass(30);
    EXPECT_TRUE(next->EnoughTimePassed()) << "the next level counts from 0";
}

TEST_F(PacingTest, InGameWaitsForTheLevelThreshold) {
    // This rule is not stamped, and at level 10 it still allows an ad. The menu rule differs: it
    // refuses until it has a stamp.
    InGameInterTimeController rule;
    player.level = 9;
    EXPECT_FALSE(rule.EnoughTimePassed());
    player.level = 10;
    EXPECT_TRUE(rule.EnoughTimePassed());
    hasRecord = false;
    EXPECT_FALSE(rule.EnoughTimePassed()) << "no record, no in-level ads";
}

TEST_F(PacingTest, MenuIsRefusedUntilItsFirstStamp) {
    MenuInterTimeController rule;
    Pass(100000);
    EXPECT_FALSE(rule.EnoughTimePassed());
    rule.UpdateLastShowed();
    EXPECT_TRUE(rule.IsActivated());
    // 89 seconds are too few and the 90th is enough, so the configured time itself counts as
    // passed.
    Pass(89);
    EXPECT_FALSE(rule.EnoughTimePassed());
    Pass(1);
    EXPECT_TRUE(rule.EnoughTimePassed());
}

TEST_F(PacingTest, EachScopeStampsItsRules) {
    struct Row {
        const char* name;
        InterstitialSource shown;
        bool defaultStamped, inGameStamped, menuStamped;
    };
    // An in-game ad restarts the default wait too, but a default ad leaves the in-game wait alone.
    // The menu rule and the other two do not touch each other.
    const Row rows[] = {
        {"Default restarts itself", InterstitialSource::Default, true, false, false},
        {"InGame (Custom) restarts Default and InGame", InterstitialSource::InGame, true, true, false},
        {"Menu restarts itself", InterstitialSource::Menu, false, false, true},
    };
    for (const Row& row : rows) {
        // Each row gets a new registry with new rules, so no stamp carries over from the row
        // before.
        InterTimeControllersManager registry;
        registry.AddInterTimeController(InterstitialSource::Default,
                                        std::make_shared<DefaultInterTimeController>());
        registry.AddInterTimeController(InterstitialSource::InGame,
                                        std::make_shared<InGameInterTimeController>());
        registry.AddInterTimeController(InterstitialSource::Menu,
                                        std::make_shared<MenuInterTimeController>());
        // The clock moves on before the report, so a stamp equal to it marks a rule restarted by
        // this row.
        Pass(10);
        registry.OnInterstitialShowed(*registry.TryGetController(row.shown));
        auto stamped = [&](InterstitialSource source) {
            return registry.TryGetController(source)->LastShowed() == clock;
        };
        EXPECT_EQ(stamped(InterstitialSource::Default), row.defaultStamped) << row.name;
        EXPECT_EQ(stamped(InterstitialSource::InGame), row.inGameStamped) << row.name;
        EXPECT_EQ(stamped(InterstitialSource::Menu), row.menuStamped) << row.name;
    }
}

TEST_F(PacingTest, TheFirstRegistrationWinsUntilRemoved) {
    auto first = std::make_shared<MenuInterTimeController>();
    auto second = std::make_shared<MenuInterTimeController>();
    rules.AddInterTimeController(InterstitialSource::Menu, first);
    rules.AddInterTimeController(InterstitialSource::Menu, second);
    EXPECT_EQ(rules.TryGetController(InterstitialSource::Menu), first);
    rules.RemoveInterTimeController(InterstitialSource::Menu);
    // The second rule was dropped when it was added and not kept in waiting, so removing the first
    // leaves the source empty until the next add.
    EXPECT_EQ(rules.TryGetController(InterstitialSource::Menu), nullptr);
    rules.AddInterTimeController(InterstitialSource::Menu, second);
    EXPECT_EQ(rules.TryGetController(InterstitialSource::Menu), second);
}

TEST_F(PacingTest, AMissingWaitingTimeThrows) {
    config.erase("interstitial_freq_menu");
    Context().UseGameConfig(config);
    MenuInterTimeController rule;
    // The stamp takes the rule past its unstamped refusal, so that the question below depends on
    // the waiting time. The missing key shows up when the rule is asked, not when it is made or
    // stamped.
    rule.UpdateLastShowed();
    EXPECT_THROW(rule.EnoughTimePassed(), std::out_of_range);
}

}  // namespace
}  // namespace game::testing
