/*
 * Checks what the level-end popups show of a running win streak. The quit, keep-playing and failed
 * popups must list the streak the player stands to lose, and the succeeded popup the streak as it
 * is after the win. Each test starts an event from a saved state written as JSON, builds a popup,
 * shows it and reads the texts of its reward rows. The loops destroy their popups and run a frame
 * before going on, so that one case's rows can't be read in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/KeepPlayingPopup.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/level/QuitLevelPopup.h"
#include "game/rewards/LosingRewardItem.h"
#include "game/rewards/RewardComponent.h"
#include "game/scenes/LevelPopups.h"
#include "support/Screenshot.h"
#include "support/UiLayout.h"
#include "tests/game/events/streak/LevelStreakFixture.h"
#include "tests/game/theme/ThemedShots.h"

namespace events_testing {
namespace {

// The level-end popups over a running streak of stages of 3 and 5 wins.
class LevelStreakLevelEndTest : public LevelStreakFixture {
protected:
    template <class Popup>
    Popup* Show(Popup* popup) {
        // One frame passes between building and showing, and three more before the popup is handed
        // back, so callers read rows that have had updates to settle.
        Frame();
        popup->Show(false);
        Frames(3);
        return popup;
    }
    // Passing true takes in inactive rows as well, so an empty result means that there is no row,
    // not merely a hidden one. A row without a text object yields "?", which fails the comparison
    // instead of crashing the test.
    static std::vector<std::string> LosingTexts(engine::GameObject& popup) {
        std::vector<std::string> texts;
        for (auto* row : popup.GetComponentsInChildren<game::LosingRewardItem>(true))
            texts.push_back(row->text ? row->text->GetText() : "?");
        return texts;
    }
    std::vector<std::string> GainedTexts() {
        auto* succeeded = game::BuildLevelSucceedPopup(popups);
        // Set before the popup is shown. The callback does nothing, so the chapter rewards play no
        // part in the rows read below.
        succeeded->showChapterRewards = [](const game::LevelSucceedPopup::RewardList&, const std::string&) {};
        Show(succeeded);
        std::vector<std::string> texts;
        for (auto* row : succeeded->_rewardsContainer->GetComponentsInChildren<game::RewardComponent>())
            texts.push_back(row->Text());
        // The texts are copies, so the popup can go before they are returned.
        engine::Destroy(&succeeded->GetGameObject());
        Frame();
        return texts;
    }
};

TEST_F(LevelStreakLevelEndTest, TheLeavePopupsShowTheStreakAtStake) {
    struct Case {
        const char* what;
        const char* state;
        std::vector<std::string> shows;
    };
    // Progress counts every win: 5 is the 3 of stage 1 plus 2 of stage 2, whose count gives the 5
    // in "2/5". With Sp at 0 nothing is at stake, and no row may appear.
    const std::vector<Case> cases = {
        {"streak 2 of 5", R"({"Progress": 5, "Sp": 2, "Csm": 2, "Rws": [1, -1]})", {"2/5"}},
        {"no streak", R"({"Progress": 5, "Sp": 0, "Csm": 2, "Rws": [1, -1]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStart();
        ASSERT_NE(Start({StreakDef(c.state)}), nullptr);
        auto* quit = Show(game::BuildQuitLevelPopup(popups));
        EXPECT_EQ(LosingTexts(quit->GetGameObject()), c.shows);
        for (auto* row : quit->GetGameObject().GetComponentsInChildren<game::LosingRewardItem>()) {
            // A lone row stands in the middle: from its icon's left edge to its amount's last letter.
            const float left = engine::automation::UiQuery::ScreenRect(row->icon->GetGameObject()).x;
            // The text's rect can be wider than its letters, so the right end is measured from
            // what is drawn. An icon starting at 100 and letters ending at 300 would put the row's
            // middle at 200.
            const engine::Rect amount = test_support::Inked(row->text->GetGameObject());
            const float middle = engine::automation::UiQuery::ScreenRect(quit->GetGameObject()).Center().x;
            EXPECT_NEAR((left + amount.x + amount.width) / 2, middle, 2.0f);
        }
        auto* keepPlaying = Show(game::BuildKeepPlayingPopup(popups));
        EXPECT_EQ(LosingTexts(keepPlaying->GetGameObject()), c.shows);
        auto* failed = Show(game::BuildLevelFailedPopup(popups));
        EXPECT_EQ(LosingTexts(failed->GetGameObject()), c.shows);
        const std::string sentence = failed->_loseRewardsText ? failed->_loseRewardsText->GetText() : "";
        // Comparing two booleans checks both directions at once: the sentence names the wins when
        // a streak is at stake, and leaves them out when none is.
        EXPECT_EQ(sentence.find("wins <sprite name=win_alternative>") != std::string::npos, !c.shows.empty())
            << sentence;
        for (engine::GameObject* shown : {&quit->GetGameObject(), &keepPlaying->GetGameObject(), &failed->GetGameObject()})
            engine::Destroy(shown);
        Frame();
    }
}

TEST_F(LevelStreakLevelEndTest, TheSucceededPopupShowsTheStreakAfterTheWin) {
    struct Case {
        const char* what;
        const char* state;
        std::vector<std::string> shows;
    };
    // The states hold the streak before the win. Sp 4 becomes 5 and completes the stage, yet the
    // row must read "5/5" and not jump to the next count; Sp 2 becomes 3.
    const std::vector<Case> cases = {
        {"the win that completes a stage of 5", R"({"Progress": 7, "Sp": 4, "Csm": 4, "Rws": [1, -1]})", {"5/5"}},
        {"an ordinary win to 3 of 5", R"({"Progress": 5, "Sp": 2, "Csm": 2, "Rws": [1, -1]})", {"3/5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStart();
        ASSERT_NE(Start({StreakDef(c.state)}), nullptr);
        Win();
        EXPECT_EQ(GainedTexts(), c.shows);
    }
}

TEST_F(LevelStreakLevelEndTest, ADailyPuzzleLeavesTheStreakAlone) {
    auto streak = Start({StreakDef(R"({"Progress": 5, "Sp": 2, "Csm": 2, "Rws": [1, -1]})")});
    ASSERT_NE(streak, nullptr);
    // The events are taken off the level before the flag changes and set again afterwards, so that
    // they are attached to a level already marked as daily.
    manager->RemoveLevelManagerEvents(*level);
    level->isDailyGame = true;
    manager->SetLevelManagerEvents(*level);
    auto* quit = Show(game::BuildQuitLevelPopup(popups));
    EXPECT_TRUE(LosingTexts(quit->GetGameObject()).empty());
    // Both endings are played on the same level. An ordinary win would lift the 2 to 3, so an
    // unchanged 2 shows that the daily game was left out.
    Win();
    Quit();
    EXPECT_EQ(streak->StreakData()->StepProgress(), 2);
    EXPECT_TRUE(streak->StreakData()->IsFirstTry());
    EXPECT_TRUE(GainedTexts().empty());
}

TEST_F(LevelStreakLevelEndTest, ScreenshotsOfTheStreakRowsInBothThemes) {
    {
        engine::Engine::BuildScope build(*engine);
        game_test::ThemedBackground(canvas);
    }
    ASSERT_NE(Start({StreakDef(R"({"Progress": 5, "Sp": 2, "Csm": 2, "Rws": [1, -1]})")}), nullptr);
    for (const game_test::ThemeRow& row : game_test::Themes) {
        SCOPED_TRACE(row.name);
        game_test::UseShippedLooks(store, row.mode);
        // The list is filled from left to right before the loop starts, so both popups are already
        // built and shown when the first picture is taken. The looks must therefore be switched
        // before this line.
        for (auto* shown : std::vector<engine::GameObject*>{&Show(game::BuildQuitLevelPopup(popups))->GetGameObject(),
                                                            &Show(game::BuildLevelFailedPopup(popups))->GetGameObject()}) {
            Seconds(1);
            EXPECT_EQ(LosingTexts(*shown), (std::vector<std::string>{"2/5"}));
            const test_support::Shot shot("streak_rows_" + shown->Name() + "_" + row.name);
            ASSERT_TRUE(shot.Ok());
            engine::Destroy(shown);
            Frame();
        }
    }
}

}  // namespace
}  // namespace events_testing
