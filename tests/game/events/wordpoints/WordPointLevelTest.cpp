/*
 * Plays levels while a word-point event runs and follows its tokens from the tiles to the stored
 * progress. Start creates the event and must come before Play, which opens a level. Submit then
 * hands in a group, and the tokens on its tiles join the event's loseable rewards. A win turns
 * that stake into gained rewards and progress, while leaving for the menu empties it. The popup
 * tests compare the texts on screen with these same amounts.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/aggregator/SubscriberService.h"
#include "game/events/LoseableRewardCollector.h"
#include "game/events/wordpoints/WordRewardAssigner.h"
#include "game/level/KeepPlayingPopup.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/LevelManagerSaveSystem.h"
#include "game/level/LevelMessages.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/level/QuitLevelPopup.h"
#include "game/rewards/LosingRewardItem.h"
#include "game/rewards/RewardComponent.h"
#include "game/scenes/LevelPopups.h"
#include "tests/game/events/wordpoints/WordPointsFixture.h"

namespace {

using events_testing::WordPointsFixture;

class WordPointLevelTest : public WordPointsFixture {
protected:
    // Adds one for each tile that carries something, so a tile with two tokens still counts once.
    int TilesWithTokens() const {
        int tiles = 0;
        for (game::Word* tile : level->Words()) tiles += Tokens(*tile) > 0;
        return tiles;
    }
    // The amounts the quit popup's rows show, opened as from the settings.
    std::vector<std::string> QuitRows() {
        // A new popup is built on each call, so a second call also proves that showing the rows
        // has not used up the stake.
        auto* popup = game::BuildQuitLevelPopup(popups);
        Frame();
        popup->Show(false);
        Frames(3);
        std::vector<std::string> rows;
        // A row without a text object yields "?", which makes the comparison fail with a readable
        // value instead of crashing on a null pointer.
        for (auto* item : popup->_multipleLosingObjects->GetComponentsInChildren<game::LosingRewardItem>())
            rows.push_back(item->text ? item->text->GetText() : "?");
        // The popup is destroyed and a frame is run before returning, so the next call does not
        // open over the old one.
        engine::Destroy(&popup->GetGameObject());
        Frame();
        return rows;
    }
};

TEST_F(WordPointLevelTest, ALevelCarriesTwoTokensOnTheWordsItsInfoLineNames) {
    auto gameEvent = Start();
    ASSERT_TRUE(gameEvent);
    Play(1);
    EXPECT_EQ(TilesWithTokens(), 2);
    const std::vector<int> groups = TokenGroups();
    EXPECT_EQ(groups.size(), 2u);
    for (int group : groups) EXPECT_LT(group, 3) << "the last group carries none";
    // Pinned: catalogue levels have no name, so the draw depends only on the groups.
    EXPECT_EQ(CountLogged("WordPointEvent: tokens on \"Tit\", \"G1W2\""), 1);
    EXPECT_TRUE(gameEvent->GetLoseableRewards().empty()) << "nothing is found yet";
}

// Three of the four groups are submitted first, so the level is still open when the quit popup is
// read. The stake is then 3, one token for each group.
TEST_F(WordPointLevelTest, FoundTokensAreAtStakeUntilTheWinBanksThem) {
    auto gameEvent = Start();
    ASSERT_TRUE(gameEvent);
    Play(3);
    const std::vector<int> groups = TokenGroups();
    ASSERT_EQ(groups.size(), 3u) << "a hard level carries three";
    for (int group : groups) Submit(group);
    EXPECT_EQ(Sum(gameEvent->GetLoseableRewards()), 3);

    EXPECT_EQ(QuitRows(), std::vector<std::string>{"x3"});
    EXPECT_EQ(QuitRows(), std::vector<std::string>{"x3"}) << "opening it again shows the same";

    // Submits the one group left over, which wins the level. With tokens on groups 0, 1 and 3, for
    // example, only group 2 is submitted here.
    for (int group = 0; group < 4; ++group) {
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) Submit(group);
    }
    // The win needs time to play out before the progress is stored and the stake is emptied.
    Seconds(4);
    EXPECT_EQ(Stored()->GetInt("Progress"), 3);
    EXPECT_EQ(Sum(gameEvent->GetGainedRewards()), 3);
    EXPECT_TRUE(gameEvent->GetLoseableRewards().empty());
}

TEST_F(WordPointLevelTest, LeavingTheLevelLosesItsTokens) {
    auto gameEvent = Start();
    ASSERT_TRUE(gameEvent);
    Play(1);
    for (int group : TokenGroups()) Submit(group);
    ASSERT_EQ(Sum(gameEvent->GetLoseableRewards()), 2);
    // The message is published directly, without going through a popup, so this checks the event's
    // own reaction to leaving.
    framework::SubscriberService::Publish(game::GoToMenuSubscriberMessage{"settings", "quit_game"});
    Frames(3);
    EXPECT_TRUE(gameEvent->GetLoseableRewards().empty());
    EXPECT_EQ(Stored()->GetInt("Progress"), 0);
}

TEST_F(WordPointLevelTest, LockedTilesHandTheirTokensStraightInAndSkipCollectsLikeThePlayer) {
    auto gameEvent = Start();
    ASSERT_TRUE(gameEvent);
    users->user->SetPass(2);
    Play(2);
    // Every word carries a token, so any group the booster finds collects four.
    std::vector<std::string> all;
    std::vector<game::Word*> tiles = level->Words();
    for (game::Word* tile : tiles) all.push_back(tile->word);
    game::Word* locked = OfGroup(4).front();
    locked->SetLocked(true);
    game::LoseableRewardCollector collector;
    // This second assignment writes to a local collector, so the sum checked next holds only what
    // the locked tile gave up and nothing from the running level.
    game::WordRewardAssigner::Assign(all, tiles, collector);
    EXPECT_EQ(Sum(collector.GetAll()), 1) << "the locked tile's token, at once";
    EXPECT_EQ(Tokens(*locked), 0);

    // The stake and the tokens on each tile are noted before the skip, because collecting changes
    // both.
    const int collected = Sum(gameEvent->GetLoseableRewards());
    std::map<game::Word*, int> carried;
    for (game::Word* tile : tiles) carried[tile] = Tokens(*tile);
    level->Pass(true);
    Seconds(3);
    int skipped = 0;
    for (game::Word* tile : tiles) {
        // The tile locked by hand is left out, since its token went to the local collector and the
        // skip did not collect it.
        if (tile->IsLocked && tile != locked) skipped += carried[tile];
    }
    EXPECT_GE(skipped, 4);
    EXPECT_EQ(Sum(gameEvent->GetLoseableRewards()), collected + skipped);
}

// The sentence is searched for the name and sprite tag together, so a text that shows only one of
// them fails.
TEST_F(WordPointLevelTest, TheFailedPopupsSentenceNamesTheTokensByTheEventsID) {
    auto gameEvent = Start();
    ASSERT_TRUE(gameEvent);
    Play(1);
    for (int group : TokenGroups()) Submit(group);
    auto* popup = game::BuildLevelFailedPopup(popups);
    Frame();
    popup->Show(false);
    Frames(3);
    EXPECT_NE(popup->_loseRewardsText->GetText().find("flowers <sprite name=flower_alternative>"), std::string::npos)
        << popup->_loseRewardsText->GetText();
}

TEST_F(WordPointLevelTest, KeepPlayingShowsTheTokensAtStakeAndTheSucceededPopupTheBankedOnes) {
    auto gameEvent = Start();
    ASSERT_TRUE(gameEvent);
    Play(1);
    for (int group : TokenGroups()) Submit(group);
    auto* keepPlaying = game::BuildKeepPlayingPopup(popups);
    // The level number is set before the first frame and before Show, so the popup never runs
    // without it.
    keepPlaying->_data.Level = 1;
    Frame();
    keepPlaying->Show(false);
    Frames(3);
    std::vector<std::string> rows;
    for (auto* item : keepPlaying->_losingRewardsRect->GetComponentsInChildren<game::LosingRewardItem>())
        rows.push_back(item->text ? item->text->GetText() : "?");
    EXPECT_EQ(rows, std::vector<std::string>{"x2"});

    // Called on the event directly, so the tokens are banked while the level itself stays
    // unfinished. The two found tokens move from the stake to the gained rewards, which the second
    // popup shows as "x2".
    gameEvent->OnLevelSucceded();
    auto* succeeded = game::BuildLevelSucceedPopup(popups);
    succeeded->_data.Level = 1;
    Frame();
    succeeded->Show(false);
    Frames(3);
    const auto views = succeeded->_rewardsContainer->GetComponentsInChildren<game::RewardComponent>();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->Text(), "x2");
}

TEST_F(WordPointLevelTest, ARestoredLevelCollectsTheTokensOfTheTilesItRestoresLocked) {
    auto gameEvent = Start();
    ASSERT_TRUE(gameEvent);
    Play(1);
    const std::vector<int> groups = TokenGroups();
    ASSERT_EQ(groups.size(), 2u);
    Submit(groups[0]);
    Seconds(2);
    game::LevelManagerSaveSystem::SaveGameState(*level);
    // As a killed application: the scene goes, and with it what the level had collected.
    engine::Destroy(level->GetGameObject().Parent());
    Frame();
    // The event object outlives the destroyed scene here, unlike in a killed application. Without
    // this call its old stake of 1 would remain, and the sum checked after the reload could not be
    // put down to the restored tiles.
    gameEvent->ClearLoseableRewards();

    Play(1);
    // Guards the checks below: a freshly dealt level would carry two tokens and have none
    // collected.
    ASSERT_TRUE(level->loadedFromSave);
    EXPECT_EQ(Sum(gameEvent->GetLoseableRewards()), 1) << "the found group's token, without a grant";
    EXPECT_EQ(TilesWithTokens(), 1) << "the other token waits on its tile";
    EXPECT_EQ(TokenGroups(), std::vector<int>{groups[1]});
}

TEST_F(WordPointLevelTest, ACompletedEventPutsNoTokens) {
    // The steps cost 5, 10 and 20, 35 in all. Progress 33 with the first two steps granted lacks 2
    // tokens, which the win below adds.
    auto gameEvent = Start(WordPoints(R"({"Progress": 33, "Rws": [1, 1, -1]})"));
    ASSERT_TRUE(gameEvent);
    gameEvent->AddPendingReward(Token(2));
    gameEvent->OnLevelSucceded();
    ASSERT_TRUE(gameEvent->IsCompleted());
    Play(1);
    EXPECT_EQ(TilesWithTokens(), 0);
}

}  // namespace
