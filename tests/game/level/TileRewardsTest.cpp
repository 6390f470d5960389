/*
 * Plays a level scene to check the rewards hung on word tiles: how a tile shows them, in which
 * order it keeps and grants them, and how the counters and the purchase of further mistakes follow
 * the player's balance. Rewards write their name into the fixture's one list when granted, so the
 * order of names there is the evidence for the order of grants.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/collectors/Collector.h"
#include "game/consumers/CoinConsumer.h"
#include "game/level/LevelManager.h"
#include "game/level/SubmitButton.h"
#include "game/level/Word.h"
#include "game/level/WordReward.h"
#include "game/level/WordRewardsManager.h"
#include "game/rewards/Reward.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::Word;

// A reward that notes its grants; as a word-points token it has a tile view, as coins none.
class NotedReward : public game::Reward {
public:
    NotedReward(game::RewardType type, int amount, std::string name, std::vector<std::string>& log)
        : _type(type), _name(std::move(name)), _log(log) {
        Amount = amount;
    }
    game::RewardType Type() const override { return _type; }

protected:
    void OnExecuted(bool isCompleted) override {
        _log.push_back(_name);
        game::Reward::OnExecuted(isCompleted);
    }
    void SendAnalytics() override {}

private:
    game::RewardType _type;
    std::string _name;
    // A reference to the fixture's list, so the rewards of one test share a single order; the list
    // has to outlive the last grant.
    std::vector<std::string>& _log;
};

class TileRewardsTest : public game_testing::LevelFixture {
protected:
    std::shared_ptr<game::Reward> Token(int amount, const std::string& name) {
        return std::make_shared<NotedReward>(game::RewardType::WordPointReward, amount, name, granted);
    }
    std::shared_ptr<game::Reward> Coins(int amount, const std::string& name) {
        return std::make_shared<NotedReward>(game::RewardType::Coin, amount, name, granted);
    }
    void Insert(Word& tile, std::vector<std::shared_ptr<game::Reward>> rewards) {
        tile.rewardsManager->InsertRewards(rewards);
    }
    void SubmitGroup(int group) {
        for (Word* tile : OfGroup(group)) Tap(tile);
        manager->SubmitButtonClick();
    }
    std::vector<std::string> granted;
};

TEST_F(TileRewardsTest, ATokenShowsItsAmountFromTwoOnAtTheFirstAnchor) {
    struct Row {
        int amount;
        const char* text;
    };
    Play(1);
    Word* tile = OfGroup(1).front();
    // The rows pile up on one tile, so back() has to be the view of the row just inserted: views
    // are added at the end, though rewards go in at the front.
    for (const Row row : {Row{1, ""}, Row{3, "+3"}, Row{12, "+12"}}) {
        Insert(*tile, {Token(row.amount, "token")});
        const auto& items = tile->rewardsManager->Items();
        ASSERT_FALSE(items.empty());
        game::WordReward* view = items.back().second.Get();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->_text->GetText(), row.text) << row.amount;
        EXPECT_EQ(view->GetGameObject().Parent(), &tile->rewardsManager->_rewardPosList[0]->GetGameObject());
    }
}

TEST_F(TileRewardsTest, TwoInsertsShareTheFirstAnchorTheLaterInFront) {
    Play(1);
    Word* tile = OfGroup(1).front();
    Insert(*tile, {Token(1, "first")});
    Insert(*tile, {Token(2, "second")});
    // Each insert goes in front as one block without being reversed: {1}, then {2, 1}, then {5, 6,
    // 2, 1}.
    Insert(*tile, {Coins(5, "coins"), Coins(6, "more coins")});
    const auto& rewards = tile->rewardsManager->Rewards();
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0]->Amount, 5) << "an insert keeps its own order, in front of the earlier ones";
    EXPECT_EQ(rewards[1]->Amount, 6);
    EXPECT_EQ(rewards[2]->Amount, 2);
    EXPECT_EQ(rewards[3]->Amount, 1);
    const auto& items = tile->rewardsManager->Items();
    ASSERT_EQ(items.size(), 2u) << "coins have no tile view";
    const engine::GameObject* anchor = &tile->rewardsManager->_rewardPosList[0]->GetGameObject();
    EXPECT_EQ(items[0].second->GetGameObject().Parent(), anchor);
    EXPECT_EQ(items[1].second->GetGameObject().Parent(), anchor);
}

TEST_F(TileRewardsTest, AFoundGroupGrantsItsTilesRewardsLastFirstALockAloneGrantsNothing) {
    Play(1);
    Word* found = OfGroup(1).front();
    Insert(*found, {Token(1, "a"), Coins(7, "b"), Token(3, "c")});
    Word* restored = OfGroup(2).front();
    Insert(*restored, {Coins(9, "restored")});

    // Locked without a submit, and checked before a group is submitted, so a name in the list
    // could only come from the lock.
    restored->SetLocked(true);
    EXPECT_TRUE(granted.empty()) << "a tile locked by a restore grants nothing";

    SubmitGroup(1);
    // Inserted as a, b, c and granted from the end. The exact match also shows that this submit
    // granted nothing of the restored tile.
    EXPECT_EQ(granted, (std::vector<std::string>{"c", "b", "a"})) << "coins, without a tile view, too";
    EXPECT_EQ(found->rewardsManager->Rewards().size(), 3u) << "the rewards stay on the tile";
}

TEST_F(TileRewardsTest, DestroyingTheSceneWithATileRewardLeavesNoError) {
    Play(1);
    Insert(*OfGroup(1).front(), {Token(2, "token")});
    engine::Destroy(manager->GetGameObject().Parent());
    // Gives the teardown some frames to finish, so an error logged late is still seen.
    Frames(3);
    EXPECT_FALSE(Logged(engine::LogType::Error, ""));
}

TEST_F(TileRewardsTest, CountersShowThePlayerAndFollowOnlyItsSpends) {
    user->SetCoin(120);
    user->SetHint(3);
    user->SetConnect(2);
    const Boosters boosters = PlayWithBoosters(1);
    Frame();
    EXPECT_EQ(manager->_coinCollector->Value(), 120);
    EXPECT_EQ(boosters.hint->collector->Amount(), 3);
    EXPECT_EQ(boosters.link->collector->Amount(), 2);

    // Coins fall from 120 to 100 and hints from 3 to 2, which are spends; links rise from 2 to 5,
    // a gain that must not show yet.
    user->SetCoin(100);
    user->SetHint(2);
    user->SetConnect(5);
    Seconds(1);
    EXPECT_EQ(manager->_coinCollector->Value(), 100) << "a spend shows at once";
    EXPECT_EQ(boosters.hint->collector->Amount(), 2);
    EXPECT_EQ(boosters.link->collector->Amount(), 2) << "a gain waits for its flying icons";
}

TEST_F(TileRewardsTest, MoreMistakesBoughtWithCoinsAfterRunningOut) {
    game::RemoteConfig::SetMistakes(
        std::make_shared<game::Config::IntMap>(game::Config::IntMap{{"default", 1}, {"keep_playing", 3}}));
    user->SetCoin(300);
    Play(1);
    std::map<int, std::size_t> next;
    // The map starts each group at 0, so this taps tiles 0 and 1 of both groups: four different
    // tiles, two and two, which uses up the one mistake allowed.
    for (int group : {1, 1, 2, 2}) Tap(OfGroup(group).at(next[group]++));
    manager->SubmitButtonClick();
    ASSERT_EQ(manager->mistakeAmount, 0);

    auto price = std::make_shared<game::CoinConsumer>();
    price->SetAmount(250);
    // The results are read straight after Execute with no frame between, so the callback has to
    // have run by then. 300 less 250 leaves 50 coins.
    price->Execute([this](bool paid) {
        if (paid) manager->KeepPlayingPopup_Executed(false);
    });
    EXPECT_EQ(user->Coin(), 50);
    EXPECT_EQ(manager->mistakeAmount, 3);
    EXPECT_EQ(manager->keepPlayedCount, 1);
    EXPECT_EQ(manager->keepPlayingRewardedUsed, 0);
    EXPECT_TRUE(manager->_submitButton->Interactable());
}

}  // namespace
