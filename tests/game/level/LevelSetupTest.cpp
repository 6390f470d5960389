/*
 * Checks how a level is set up: which level is chosen, how its groups become rows and reserve
 * tiles, and what the player sees if it cannot be built. Most tests call Play and then inspect the
 * manager, while those that watch the order of events or change the scene build the screen
 * themselves and step the first frame by hand. Settings such as the mistake table, the groups, the
 * gifts and the selected date are shared state outside the manager, so they are put in place
 * before the level starts.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Text.h"
#include "game/audio/GameAudioManager.h"
#include "game/level/Board.h"
#include "game/level/FoundGroupsPopup.h"
#include "game/level/MistakeCircle.h"
#include "game/player/User.h"
#include "game/rewards/CoinReward.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::LevelManager;

class LevelSetupTest : public game_testing::LevelFixture {
protected:
    // Counts the tiles that exist but are not on screen yet, waiting to fill gaps on the board.
    int Reserve() const {
        int count = 0;
        for (game::Word* tile : Tiles()) count += tile->IsOnScreen ? 0 : 1;
        return count;
    }
};

TEST_F(LevelSetupTest, RowsReserveSubmitsAndMistakesFollowTheLevel) {
    struct Row {
        int level;
        int rows, reserve, submitAmount, mistakes;
    };
    // Four tiles fill a row, so level 4 with nine groups has 36 tiles, of which 7 * 4 = 28 are on
    // the board and 8 in reserve.
    const Row rows[] = {
        {1, 4, 0, 8, 5},   // four groups
        {2, 5, 0, 10, 5},  // five groups on seven rows: every word on the board
        {3, 7, 0, 12, 5},  // seven groups
        {4, 7, 8, 14, 5},  // nine groups on seven rows
        {12, 4, 0, 8, 3},  // its own mistakes
        {13, 4, 0, 8, 5},
    };
    for (const Row& row : rows) {
        // Again() opens each pass, and the mistake table is set after it and before Play. Only
        // level 12 has its own entry, 3, so the other rows fall back to the default 5.
        Again();
        game::RemoteConfig::SetMistakes(
            std::make_shared<game::Config::IntMap>(game::Config::IntMap{{"12", 3}, {"default", 5}}));
        Play(row.level);
        ASSERT_TRUE(manager->IsInit()) << row.level;
        EXPECT_EQ(manager->rowCount, row.rows) << row.level;
        EXPECT_EQ(Reserve(), row.reserve) << row.level;
        EXPECT_EQ(static_cast<int>(OnBoard().size()), row.rows * 4) << row.level;
        EXPECT_EQ(manager->submitAmount, row.submitAmount) << row.level;
        EXPECT_EQ(manager->mistakeAmount, row.mistakes) << row.level;
        EXPECT_EQ(static_cast<int>(manager->MistakeCircles().size()), row.mistakes) << row.level;
        EXPECT_EQ(manager->_board->GridHeight(), game::Board::GridHeightFor(row.rows)) << row.level;
    }
}

TEST_F(LevelSetupTest, ATestLevelReplacesThePlayersLevel) {
    game::User::SetLevel(1);
    Play(12);
    EXPECT_EQ(manager->levelNo, 12);
    EXPECT_EQ(manager->currentLevel->titles.front()->GroupID, "g0");
    // Playing a test level must not change the player's own progress.
    EXPECT_EQ(game::User::GetLevel(), 1);
}

TEST_F(LevelSetupTest, ADailyPuzzlePlaysTheDaysLevelUnderTheDaysTitle) {
    game::SceneParameters::selectedDate = engine::DateTime(2025, 1, 1);
    // No level number is passed, so the selected date has to pick the level, which the catalogue
    // holds as number 296.
    Play(0);
    EXPECT_TRUE(manager->isDailyGame);
    EXPECT_EQ(manager->levelNo, 296);
    EXPECT_EQ(manager->levelText->GetText(), "1 JANUARY");
    EXPECT_EQ(manager->currentLevel->titles.front()->GroupID, "g4");
}

TEST_F(LevelSetupTest, TheLevelIsBuiltThenStartedThenPrepared) {
    std::vector<std::string> order;
    manager = game::BuildLevelScreen();
    manager->testLevel = 1;
    // Looks for the start event in the log at the moment of the call, so each handler can tell on
    // which side of the start it ran.
    const auto started = [this] {
        const auto events = Events();
        return std::find(events.begin(), events.end(), "level_started") != events.end();
    };
    // Handlers are attached before the first frame, as that frame builds the level and raises both
    // events. A handler that runs on the wrong side of level_started records a different string,
    // so one comparison of the list checks the order of all three steps.
    manager->Initialized.Subscribe([&](LevelManager& m) {
        order.push_back(started() ? "Initialized after level_started" : "Initialized");
        EXPECT_TRUE(m.IsInit());
    });
    manager->LevelCreated.Subscribe([&](const game::LevelCreatedData& data) {
        order.push_back(started() ? "LevelCreated" : "LevelCreated before level_started");
        EXPECT_EQ(data.Words.size(), 16u);
        EXPECT_FALSE(data.IsDailyGame);
    });
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"Initialized", "LevelCreated"}));
    EXPECT_TRUE(user->start_game_life_spent_at.has_value()) << "a level in progress is stamped";
    EXPECT_TRUE(Logged(engine::LogType::Info, "ALL LEVEL WORDS\n===="))
        << "the level log opens with its heading";
    EXPECT_EQ(manager->_totalGroupCountText->GetText(), "0/4");
    ASSERT_TRUE(manager->_foundGroupsPopup);
    const auto panels = manager->_foundGroupsPopup->Panels();
    ASSERT_EQ(panels.size(), 4u) << "one hidden bar per group";
    EXPECT_EQ(panels[0]->levelData->title, "Birds");
    EXPECT_FALSE(panels[0]->GetGameObject().ActiveSelf());
}

TEST_F(LevelSetupTest, ALevelThatCannotBeBuiltShowsTheEndOfContent) {
    struct Row {
        int level;
        const char* why;
    };
    // Level 20 exists but names a group that cannot be resolved, while 9999 is missing from the
    // catalogue. Both must end on the same panel, with the reason in the log.
    for (const Row row : {Row{20, "group reference 'g1-9'"}, Row{9999, "the catalogue has no such level"}}) {
        Again();
        Play(row.level);
        EXPECT_FALSE(manager->IsInit()) << row.level;
        EXPECT_TRUE(manager->endOfContentPanel->ActiveInHierarchy()) << row.level;
        EXPECT_TRUE(Logged(engine::LogType::Error,
                           "Level " + std::to_string(row.level) + " cannot be built: " + row.why))
            << row.level;
        EXPECT_FALSE(user->start_game_life_spent_at.has_value()) << "no life is at stake: " << row.level;
        EXPECT_TRUE(Tiles().empty()) << row.level;
        // Runs the screen for another second without a board, so that its updates are exercised
        // with no level behind them.
        Seconds(1);
    }
}

TEST_F(LevelSetupTest, MarkupInAWordOrTitleShowsAsWritten) {
    Play(21);
    game::Word* marked = nullptr;
    for (game::Word* tile : Tiles()) {
        // The tile keeps the word as it was written, and only the displayed text is in upper case,
        // so the search uses the lower-case form.
        if (tile->word == "<b>x</b>") marked = tile;
    }
    ASSERT_NE(marked, nullptr);
    EXPECT_FALSE(marked->_txt->RichTextEnabled());
    // With rich text on, the tags would be taken as formatting and only the X would be visible.
    EXPECT_EQ(marked->_txt->VisibleText(), "<B>X</B>");
    const auto panels = manager->_foundGroupsPopup->Panels();
    EXPECT_EQ(panels[0]->_titleText->VisibleText(), "<I>MARKED</I>");
    EXPECT_EQ(panels[0]->_wordsText->VisibleText(), "<B>X</B>, TWO, THREE, FOUR");
}

TEST_F(LevelSetupTest, ASharedWordStillLetsBothGroupsBeFound) {
    // The table is copied before the new group is added, so the one already in use is not changed
    // while others may hold it.
    auto groups = std::make_shared<game::RemoteConfig::GroupTable>(*game::RemoteConfig::Groups());
    (*groups)["twin"] = {"G1W1|Twin2|Twin3|Twin4"};
    game::RemoteConfig::SetGroups(groups);
    AddLevel(40, {"g0", "g1", "twin", "g3"});
    Play(40);
    ASSERT_EQ(Tiles().size(), 16u) << "a word two groups share is two tiles";
    // Groups 1 and 2 hold the shared word and are played first, so the second is found after the
    // first has taken its own copy off the board.
    for (int group : {1, 2, 0, 3}) {
        for (game::Word* tile : OfGroup(group)) Tap(tile);
        manager->SubmitButtonClick();
        Seconds(2);
    }
    EXPECT_TRUE(manager->IsGameEnd());
    EXPECT_EQ(manager->_totalGroupCountText->GetText(), "4/4");
}

}  // namespace

namespace {

TEST_F(LevelSetupTest, MoreWholeGroupsThanRowsStartAsManyAsFit) {
    // Seven groups are listed for five rows, with six meant to start whole. Six need 24 cells and
    // the board has 20, so five start and the rest are dropped.
    AddLevel(41, {"g0", "g1", "g2", "g3", "g4", "g5", "g6"}, 5, 6);
    Play(41);
    ASSERT_TRUE(manager->IsInit()) << "six whole groups cannot fill five rows, five can";
    EXPECT_EQ(manager->currentLevel->groupCount, 5);
    EXPECT_EQ(OnBoard().size(), 20u);
    for (int g = 0; g < 5; ++g) EXPECT_EQ(OfGroup(g).size(), 4u) << g;
    EXPECT_TRUE(Logged(engine::LogType::Warning, "Level 41: 6 whole groups do not fit on 5 rows"));
}

TEST_F(LevelSetupTest, OnlyATapPlaysTheTapSound) {
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<game::GameAudioManager>();
    audio->wordSelectionID = "tap";
    Play(1);
    auto& sounds = engine->GetSystem<engine::audio::AudioSystem>();
    // Starting the level may already have asked for sounds, so the list is emptied before anything
    // is measured.
    sounds.ClearRequests();
    game::Word* tile = OnBoard().front();
    // Both values of the second argument are tried, so neither way of setting a selection from
    // code may make a sound.
    tile->SetSelected(true, false);
    tile->SetSelected(false, true);
    EXPECT_TRUE(sounds.Requests().empty()) << "painting a selection is silent";
    Tap(tile);
    Tap(tile);
    EXPECT_EQ(sounds.Requests(), (std::vector<std::string>{"play sound tap", "play sound tap"}));
}

}  // namespace

namespace {

TEST_F(LevelSetupTest, ANumberedLevelRunsThePendingGiftsOnceTheScreenShowsADailyOneNever) {
    struct Row {
        bool daily;
        int coins;
    };
    // The same gift waits in both passes, so the selected date is the only difference. The
    // numbered level pays 40 and the daily one leaves it unclaimed.
    for (const Row row : {Row{false, 40}, Row{true, 0}}) {
        Again();
        if (row.daily) game::SceneParameters::selectedDate = engine::DateTime(2025, 1, 1);
        auto gift = std::make_shared<game::CoinReward>();
        gift->Amount = 40;
        auto table = std::make_shared<game::RemoteConfig::GiftTable>();
        table->Set(game::User::GetID() + "|" + game::User::InstallID() + "|welcome", {gift});
        game::RemoteConfig::SetRewards(table);
        manager = game::BuildLevelScreen();
        manager->testLevel = 1;
        // One frame is stepped by hand, so that the balance can be read while the fade still
        // covers the screen.
        Frame();
        EXPECT_EQ(user->Coin(), 0) << "not before the fade: daily " << row.daily;
        Seconds(1);
        EXPECT_EQ(user->Coin(), row.coins) << "daily " << row.daily;
    }
}

}  // namespace

namespace {

TEST_F(LevelSetupTest, ASceneWithoutATileTemplateShowsTheEndOfContent) {
    manager = game::BuildLevelScreen();
    manager->testLevel = 1;
    // The template is emptied before the first frame, because the level is built during that
    // frame.
    manager->wordPrefab = engine::Prefab();
    Frame();
    EXPECT_FALSE(manager->IsInit());
    EXPECT_TRUE(manager->endOfContentPanel->ActiveInHierarchy());
    EXPECT_TRUE(Logged(engine::LogType::Error, "Level 1 cannot be built: the scene gave no tile template"));
}

}  // namespace
