/*
 * Plays levels to their three ends, a win, a leave and the application closing, and checks what
 * each leaves in the save, the player record, the reports, the message bus and the scene that
 * follows. LevelOutcomeTest builds the level screen on the shared fixture; its helpers tap tiles
 * and submit, while some tests call the manager or publish a message directly. Results listens on
 * the bus and turns messages into short lines, so one vector comparison checks content and order
 * together. Frame and Seconds move the engine on, so where a check stands between them decides
 * which step it pins down.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "framework/aggregator/ISubscriber.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/serialization/CacheSystem.h"
#include "game/daily/DailyPendingGifts.h"
#include "game/app/App.h"
#include "game/consumerbuttons/CoinButton.h"
#include "game/daily/DailyChallengesPrefs.h"
#include "game/level/LevelMessages.h"
#include "game/rewards/CoinReward.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::GroupsFoundMessage;
using game::LevelResultMessage;
using game::Word;

// The cache entry that tells these tests whether a level in progress is still saved: present after
// a submission, gone after a win or a leave.
constexpr const char* LevelKey = "GameSaveData2_CurrentLevel_en";

// The level-play messages the bus delivered, in order.
class Results : public framework::Receives<LevelResultMessage, GroupsFoundMessage> {
public:
    std::vector<std::string> lines;
    void OnReceiveMessage(const LevelResultMessage& m) override {
        // A result that is not a win is written as "left", so a daily win reads "result won daily"
        // and an ordinary leave "result left".
        lines.push_back(std::string("result ") + (m.IsWin ? "won" : "left") + (m.IsDaily ? " daily" : ""));
    }
    void OnReceiveMessage(const GroupsFoundMessage& m) override {
        lines.push_back("groups " + std::to_string(m.Count) + (m.IsDaily ? " daily" : ""));
    }
};

class LevelOutcomeTest : public game_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Empty scenes are enough: the tests ask which scene is active, not what it holds.
        engine->Scenes().Register("Menu", [](engine::Scene&) {});
        engine->Scenes().Register("Main", [](engine::Scene&) {});
        results = std::make_shared<Results>();
        framework::SubscriberService::Subscribe(results);
    }
    // The scene on the player's own level (no test level).
    game::LevelManager* PlayOwn() {
        manager = game::BuildLevelScreen();
        Frame();
        return manager;
    }
    // Takes group numbers, not tiles. The counter per group hands out that group's tiles in turn,
    // so {1, 1, 2, 2} taps the first two tiles of group 1 and the first two of group 2, a wrong
    // guess, and {0, 0, 0, 0} taps four tiles of group 0. Nothing may be selected beforehand,
    // since a tap on a selected tile takes it back.
    void Submit(const std::vector<int>& groups) {
        std::map<int, std::size_t> next;
        for (int group : groups) Tap(OfGroup(group).at(next[group]++));
        manager->SubmitButtonClick();
    }
    // Solves the groups in index order. The two seconds after each submission let the found group
    // settle before the next tiles are tapped.
    void WinAll() {
        for (int group = 0; group < static_cast<int>(manager->currentLevel->titles.size()); ++group) {
            Submit({group, group, group, group});
            Seconds(2);
        }
    }
    std::shared_ptr<game::Reward> Coins(int amount) {
        auto reward = std::make_shared<game::CoinReward>();
        reward->Amount = amount;
        return reward;
    }
    std::string Scene() const { return engine->Scenes().ActiveSceneName(); }

    std::shared_ptr<Results> results;
};

// The order is the point here: report and player level first, then the listeners, then the bus
// messages, and the save cleared last. The listener checks the middle of that sequence from inside
// the call, and the lines after WinAll check its end.
TEST_F(LevelOutcomeTest, AWinReportsAdvancesTellsTheBusAndListenersThenClearsTheSave) {
    PlayOwn();
    // One wrong guess, so that a save exists to be cleared and the report has a mistake to count.
    Submit({1, 1, 2, 2});
    manager->keepPlayedCount = 3;
    manager->keepPlayingRewardedUsed = 1;
    ASSERT_TRUE(framework::CacheSystem::HasData(LevelKey));
    int raised = 0;
    // These expectations run only if the event is raised, which is why the count is checked after
    // the win.
    manager->LevelSucceded.Subscribe([&] {
        ++raised;
        const auto events = Events();
        EXPECT_NE(std::find(events.begin(), events.end(), "level_completed"), events.end());
        EXPECT_EQ(game::User::GetLevel(), 2) << "the player advanced before the listeners hear";
        EXPECT_TRUE(results->lines.empty()) << "bus messages arrive later";
        EXPECT_TRUE(framework::CacheSystem::HasData(LevelKey)) << "the save goes last";
    });
    // The wrong guess leaves its tiles selected. They are tapped off first, or WinAll's taps would
    // mix with them.
    for (Word* tile : Tiles()) {
        if (tile->IsSelected()) Tap(tile);
    }
    WinAll();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(framework::CacheSystem::HasData(LevelKey));
    EXPECT_EQ(results->lines, (std::vector<std::string>{"groups 4", "result won"}));
    const nlohmann::json completed = LastEvent("level_completed");
    EXPECT_EQ(completed["mistake_remaining"], 4);
    EXPECT_EQ(completed["mistake_total"], 1);
    // Three continues were set above and one of them was paid by an ad, so 3 - 1 = 2 are reported
    // as the others.
    EXPECT_EQ(completed["keep_play_used"], 2);
    EXPECT_EQ(completed["keep_play_rewarded_used"], 1);
    EXPECT_FALSE(user->start_game_life_spent_at.has_value()) << "the popup clears the life charge";
    EXPECT_FALSE(manager->_coinButton->Enabled()) << "and turns the coin button off";
}

// Calls the two win steps directly instead of solving the board, so the rows can vary just the
// kind of level. LevelSucceed advances the player, and the popup's handler then takes the reward
// and moves on to the next scene.
TEST_F(LevelOutcomeTest, TheRewardFliesThenTheNextSceneLoads) {
    struct Row {
        const char* name;
        int playerLevel;
        int testLevel;
        bool daily;
        const char* scene;
        int playerLevelAfter;
    };
    // An ordinary win moves the player up by one, and arriving at level 5 leads to the menu while
    // arriving at 4 stays in the level scene. Daily and test levels leave the player's level as it
    // was.
    const Row rows[] = {
        {"level 3 goes on to level 4", 3, 0, false, "Main", 4},
        {"level 4 reaches the menu level", 4, 0, false, "Menu", 5},
        {"a daily puzzle", 2, 0, true, "Menu", 2},
        {"a test level", 1, 3, false, "Main", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Again();
        engine->Scenes().Register("Menu", [](engine::Scene&) {});
        engine->Scenes().Register("Main", [](engine::Scene&) {});
        game::User::SetLevel(row.playerLevel);
        if (row.daily) game::SceneParameters::selectedDate = engine::DateTime(2025, 1, 1);
        manager = game::BuildLevelScreen();
        // Set between building the screen and its first frame, so the level starts with it; 0
        // stands for the player's own level.
        manager->testLevel = row.testLevel;
        Frame();
        manager->LevelSucceed();
        EXPECT_EQ(game::User::GetLevel(), row.playerLevelAfter);
        if (row.daily) {
            EXPECT_EQ(framework::CacheSystem::Read<game::DailyChallengesPrefs>()->GetData(
                          engine::DateTime(2025, 1, 1)),
                      (game::DailyChallengeData{1, game::DailyChallengeState::Completed}));
        }
        manager->LevelSucceedPopup_Executed(Coins(10));
        EXPECT_TRUE(game::App::IsHeld(game::LevelManager::QuitGameKey));
        EXPECT_EQ(game::SceneParameters::gainedCoins, 10);
        // Long enough for the reward's flight and the scene load that follows it.
        Seconds(3);
        EXPECT_EQ(Scene(), row.scene);
    }
}

// Leaves through the bus, as the popups do, and follows the message's place and reason to the
// scene. Trying again needs a life: with none left it ends in the menu, which is then told to
// offer lives.
TEST_F(LevelOutcomeTest, LeavingTellsTheListenersClearsTheChargeAndLoadsTheScene) {
    struct Row {
        const char* name;
        const char* place;
        const char* reason;
        int lives;
        const char* scene;
        bool quitReport;
        bool offerLives;
    };
    const Row rows[] = {
        {"quit from the settings", "settings", "quit_game", 3, "Menu", true, false},
        {"quit with no life left", "settings", "quit_game", 0, "Menu", true, true},
        {"try again with lives", "level_failed", "try_to_pass", 3, "Main", false, false},
        {"try again without lives", "level_failed", "try_to_pass", 0, "Menu", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Again();
        engine->Scenes().Register("Menu", [](engine::Scene&) {});
        engine->Scenes().Register("Main", [](engine::Scene&) {});
        results = std::make_shared<Results>();
        framework::SubscriberService::Subscribe(results);
        user->SetLife(row.lives);
        PlayOwn();
        Submit({1, 1, 2, 2});
        // Without a charge set at this point, finding none after the leave would prove nothing.
        ASSERT_TRUE(user->start_game_life_spent_at.has_value());
        int quit = 0;
        manager->LevelQuit.Subscribe([&] { ++quit; });
        framework::SubscriberService::Publish(game::GoToMenuSubscriberMessage{row.place, row.reason});
        Frame();
        EXPECT_EQ(quit, 1);
        EXPECT_TRUE(game::App::IsHeld(game::LevelManager::QuitGameKey));
        EXPECT_FALSE(user->start_game_life_spent_at.has_value());
        EXPECT_FALSE(framework::CacheSystem::HasData(LevelKey));
        const nlohmann::json report = LastEvent("quit_game");
        // Quitting is reported and trying again is not. The report's reason field carries the
        // message's Place, such as "settings", not its Reason.
        EXPECT_EQ(!report.is_null(), row.quitReport);
        if (row.quitReport) {
            EXPECT_EQ(report["reason"], row.place);
            EXPECT_EQ(report["mistake_total"], 1);
        }
        // The result is published while the leave message is being handled, so it takes a further
        // frame to arrive.
        Frame();
        EXPECT_EQ(results->lines, (std::vector<std::string>{"result left"}));
        Seconds(2);
        EXPECT_EQ(Scene(), row.scene);
        EXPECT_EQ(game::SceneParameters::openOutOfLives, row.offerLives) << "the menu offers lives";
        // A static flag, put back so the next row does not start with it set.
        game::SceneParameters::openOutOfLives = false;
    }
}

TEST_F(LevelOutcomeTest, ClosingTheApplicationGrantsPendingDailyGifts) {
    PlayOwn();
    game::DailyPendingGifts::Set({Coins(25), Coins(5)});
    ASSERT_EQ(game::SceneParameters::DailyGiftRewards().size(), 2u);
    // Quitting destroys every object, the player's manager too.
    const std::shared_ptr<game::User> record = game::UserManager::Instance()->user;
    engine->RequestQuit();
    Frame();
    // 25 + 5: the gifts are added up on the record held above, which outlives its manager.
    EXPECT_EQ(record->Coin(), 30);
    EXPECT_TRUE(game::SceneParameters::DailyGiftRewards().empty()) << "paid once, and cleared with it";
}

}  // namespace
