/*
 * Covers what follows a submit: finding a group, making a mistake, failing the level, flying and
 * refilling tiles, and the panels and circles that show the result. Most tests start with Play,
 * select tiles by group through Submit and then read the manager's state, sometimes at once and
 * sometimes after a wait. The difference matters: counters and cells change during the submit,
 * while movement, panels and released input holds come later. Tests that change the configuration
 * do so before the screen is built or before the first submit.
 */
#include <gtest/gtest.h>

#include "engine/render/HtmlColor.h"
#include "framework/serialization/CacheSystem.h"
#include "game/app/App.h"
#include "game/config/Config.h"
#include "game/level/Board.h"
#include "game/level/FoundGroupsPopup.h"
#include "game/level/GroupPanel.h"
#include "game/level/MistakeCircle.h"
#include "game/level/SubmitButton.h"
#include "game/level/TopicPanel.h"
#include "game/level/WinPanel.h"
#include "game/scenes/LevelTemplates.h"
#include "game/services/ServiceContext.h"
#include "game/services/ads/ApplovinManager.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::App;
using game::LevelManager;
using game::Word;

class SubmitTest : public game_testing::LevelFixture {
protected:
    // Selects tiles by group, the n-th tile of a group the n-th time it is named, and submits.
    void Submit(const std::vector<int>& groups) {
        // The counters start afresh with each call. For {2, 1, 1, 2} the taps go to tile 0 of
        // group 2, tiles 0 and 1 of group 1, then tile 1 of group 2. Naming a group more often
        // than it has tiles makes at() throw. An empty list taps nothing and submits the current
        // selection again.
        std::map<int, std::size_t> next;
        for (int group : groups) Tap(OfGroup(group).at(next[group]++));
        manager->SubmitButtonClick();
    }
    int Count(const std::string& event) {
        const auto events = Events();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

TEST_F(SubmitTest, FourOfAGroupAreFoundThreeAreOneAwayAnythingElseIsAMistake) {
    struct Row {
        const char* name;
        std::vector<int> groups;
        int mistakesLeft;
        bool submitAfter;
        const char* found;
        int selectedAfter;
    };
    // A level starts here with five mistakes and four groups. After a wrong submit the four tiles
    // stay selected; three of a kind also disables the button, while the other mistakes leave it
    // usable.
    const Row rows[] = {
        {"four of one group", {1, 1, 1, 1}, 5, false, "1/4", 0},
        {"three and one: one away", {1, 1, 1, 2}, 4, false, "0/4", 4},
        {"two and two", {1, 1, 2, 2}, 4, true, "0/4", 4},
        {"two, one and one", {1, 1, 2, 3}, 4, true, "0/4", 4},
    };
    for (const Row& row : rows) {
        Again();
        Play(1);
        Submit(row.groups);
        EXPECT_EQ(manager->mistakeAmount, row.mistakesLeft) << row.name;
        // The mistakes left and the mistakes made always add up to the starting five in this
        // table.
        EXPECT_EQ(manager->totalMistake, 5 - row.mistakesLeft) << row.name;
        EXPECT_EQ(manager->_submitButton->Interactable(), row.submitAfter) << row.name;
        EXPECT_EQ(manager->_totalGroupCountText->GetText(), row.found) << row.name;
        EXPECT_EQ(manager->GetSelectedCount(), row.selectedAfter) << row.name;
        EXPECT_EQ(Count("made_mistake"), 5 - row.mistakesLeft) << row.name;
        EXPECT_EQ(Count("level_failed"), 0) << row.name;
    }
}

TEST_F(SubmitTest, AMistakeReportsTheSubmittedWordsGroupedInTileOrder) {
    Play(1);
    const auto one = OfGroup(1), two = OfGroup(2);
    Submit({2, 1, 1, 2});
    // Groups come in the order of their first tile on the board, each group's tiles in that order.
    std::vector<Word*> expected;
    const auto tiles = Tiles();
    // Both groups' first tiles are looked up in the same list, so comparing the iterators tells
    // which stands earlier on the board.
    const bool oneFirst =
        std::find(tiles.begin(), tiles.end(), one[0]) < std::find(tiles.begin(), tiles.end(), two[0]);
    for (const auto* group : oneFirst ? std::vector<const std::vector<Word*>*>{&one, &two}
                                      : std::vector<const std::vector<Word*>*>{&two, &one}) {
        // Submit picked the first two tiles of each group, so entries 0 and 1 are the ones to
        // expect, whatever the tapping order was.
        expected.push_back((*group)[0]);
        expected.push_back((*group)[1]);
    }
    const auto parameters = LastEvent("made_mistake");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(parameters["id" + n], expected[i]->levelData->GroupID) << n;
        EXPECT_EQ(parameters["index" + n], expected[i]->wordIndex) << n;
    }
    // One mistake out of five leaves four, and the total made is one.
    EXPECT_EQ(parameters["mistake"], 4);
    EXPECT_EQ(parameters["total_mistake"], 1);
}

TEST_F(SubmitTest, TheLastMistakeFailsTheLevelAndTheShakeGivesInputBack) {
    // With an allowance of one, the first wrong submit is already the last. It has to be set
    // before the level is built.
    game::RemoteConfig::SetMistakes(
        std::make_shared<game::Config::IntMap>(game::Config::IntMap{{"default", 1}}));
    int keepPlaying = 0;
    // The screen is built by hand here and not through Play, so that the level number and the
    // popup hook are in place before the first frame.
    manager = game::BuildLevelScreen();
    manager->testLevel = 1;
    manager->hooks.openKeepPlayingPopup = [&](LevelManager&) {
        ++keepPlaying;
        EXPECT_FALSE(framework::CacheSystem::HasData("GameSaveData2_CurrentLevel_en"))
            << "the save is cleared before the popup";
    };
    Frame();
    Submit({1, 1, 2, 2});
    const auto events = Events();
    const auto mistake = std::find(events.begin(), events.end(), "made_mistake");
    ASSERT_NE(mistake, events.end());
    // This makes sure that an event follows the mistake before it is read; level_failed must come
    // directly after it.
    ASSERT_NE(mistake + 1, events.end());
    EXPECT_EQ(*(mistake + 1), "level_failed");
    EXPECT_EQ(keepPlaying, 1);
    EXPECT_FALSE(manager->_submitButton->Interactable());
    // Input is held as soon as the submit returns and is free again within half a second, even
    // though the level has failed.
    EXPECT_TRUE(App::IsHeld(LevelManager::MistakeKey));
    Seconds(0.5);
    EXPECT_FALSE(App::IsHeld(LevelManager::MistakeKey));
}

TEST_F(SubmitTest, AMistakeWithoutPacingKeysShowsNoAdAndGivesInputBack) {
    // An ads manager is present, so the absence of an ad comes from the empty configuration and
    // not from a missing service.
    engine::GameObject::Create("Ads")->AddComponent<game::ApplovinManager>();
    engine->GetSystem<game::ServiceContext>().UseGameConfig({});
    Play(1);
    Submit({1, 1, 2, 2});
    EXPECT_TRUE(App::IsHeld(LevelManager::LevelInterKey)) << "held while the tiles shake";
    Seconds(0.5);
    // The hold must be released although no ad was shown; otherwise the player could not go on.
    EXPECT_FALSE(App::IsHeld(LevelManager::LevelInterKey));
    Submit({});  // the same four again
    Seconds(0.5);
    EXPECT_FALSE(App::IsHeld(LevelManager::LevelInterKey));
    int lines = 0;
    // The search result is a bool added as 0 or 1, so lines counts the matching messages. Two
    // mistakes were made, but the notice may appear once.
    for (const auto& line : logs)
        lines += line.message.find("In-level interstitials are off") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line for the missing keys";
    EXPECT_TRUE(engine->GetSystem<engine::sdk::SdkRecorder>().Calls("ads", "ShowInterstitial").empty());
}

TEST_F(SubmitTest, FoundTilesFlyToTheStripInARow) {
    Play(1);
    Seconds(1);
    const auto group = OfGroup(2);
    Submit({2, 2, 2, 2});
    // The extra tenth of a second takes the check past the end of the flight.
    Seconds(LevelManager::FlySeconds + 0.1);
    const float w = game::Board::GridWidth();
    for (std::size_t i = 0; i < group.size(); ++i) {
        auto& rect = group[i]->GetRectTransform();
        EXPECT_EQ(group[i]->GetGameObject().Parent(), manager->foundWordTransform.Get());
        // Neighbours are one tile width plus 10 apart, starting at 115, so the fourth tile stands
        // at 115 + 3 * (w + 10). Submit taps the tiles in the order of the group, which is why
        // index i also gives the place in the row.
        EXPECT_NEAR(rect.AnchoredPosition().x, 115 + static_cast<float>(i) * (w + 10), 0.01f) << i;
        EXPECT_NEAR(rect.AnchoredPosition().y, -75, 0.01f) << i;
        EXPECT_NEAR(rect.SizeDelta().y, w - 40, 0.01f) << i;
        EXPECT_TRUE(group[i]->IsLocked);
    }
}

TEST_F(SubmitTest, TheRefillDropsTheNearestTileAndBringsTheMostCompleteGroup) {
    Play(30);  // three rows: g0 whole and two words of each of g1 ... g4
    Seconds(1);
    ASSERT_EQ(OnBoard().size(), 12u);
    // Bottom row g0; the middle row g1 and g2; the top row g3 and g4.
    for (int c = 0; c < 4; ++c) OfGroup(0)[static_cast<std::size_t>(c)]->SetPosition(c, 2, false);
    // The tiles are placed by hand because the test must know which tile stands above which. y
    // counts downwards, so 2 is the bottom row and 0 the top.
    const std::vector<Word*> middle{OfGroup(1)[0], OfGroup(1)[1], OfGroup(2)[0], OfGroup(2)[1]};
    const std::vector<Word*> top{OfGroup(3)[0], OfGroup(3)[1], OfGroup(4)[0], OfGroup(4)[1]};
    for (int c = 0; c < 4; ++c) {
        middle[static_cast<std::size_t>(c)]->SetPosition(c, 1, false);
        top[static_cast<std::size_t>(c)]->SetPosition(c, 0, false);
    }
    Submit({0, 0, 0, 0});
    // These checks need no wait, because the cells are updated during the submit. Clearing row 2
    // moves the middle tiles to row 2 and the top ones to row 1, and leaves row 0 for the reserve.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(At(c, 2), middle[static_cast<std::size_t>(c)]) << "the tile above drops, column " << c;
        EXPECT_EQ(At(c, 1), top[static_cast<std::size_t>(c)]) << "column " << c;
        ASSERT_NE(At(c, 0), nullptr) << "a reserve tile enters, column " << c;
    }
    // Every group has two tiles on the board when column 0 refills; the group it brings then leads,
    // so column 1 brings that group's last reserve word.
    const int first = At(0, 0)->groupIndex;
    // After column 0 is filled, that group has three tiles on the board against two for the
    // others, and column 1 makes it four.
    EXPECT_EQ(At(1, 0)->groupIndex, first);
    EXPECT_EQ(OfGroup(first).size(), 4u);
    // Four tiles left and four entered, so the board still holds twelve.
    EXPECT_EQ(OnBoard().size(), 12u);
    Seconds(2);
    Word* entered = At(0, 0);
    // The drawn position catches up with the cell later, so it is compared after the drop has
    // ended.
    EXPECT_EQ(entered->GetRectTransform().AnchoredPosition(), entered->GetPositionWithParameters(0, 0));
}

TEST_F(SubmitTest, WithNothingInReserveTheTopCellsStayEmpty) {
    Play(31);  // three groups on three rows
    Seconds(1);
    for (int g = 0; g < 3; ++g) {
        const auto tiles = OfGroup(g);
        // Group g goes to row 2 - g: group 0 to the bottom, group 1 to the middle and group 2 to
        // the top.
        for (int c = 0; c < 4; ++c) tiles[static_cast<std::size_t>(c)]->SetPosition(c, 2 - g, false);
    }
    const auto middle = OfGroup(1);
    // Taking away the bottom row lets group 1 fall to row 2; with no reserve to draw from, nothing
    // enters row 0.
    Submit({0, 0, 0, 0});
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(At(c, 2), middle[static_cast<std::size_t>(c)]) << c;
        EXPECT_EQ(At(c, 0), nullptr) << c;
    }
}

TEST_F(SubmitTest, AFoundGroupsBarShowsItsWordsAndATapClosesIt) {
    Play(1);
    Seconds(1);
    Submit({0, 0, 0, 0});
    EXPECT_EQ(manager->ResultPanel(), nullptr) << "the bar waits half a second";
    // The result bar is absent right after the submit and is looked up just past its half-second
    // delay.
    Seconds(0.6);
    auto* bar = dynamic_cast<game::WinPanel*>(manager->ResultPanel());
    ASSERT_NE(bar, nullptr);
    // Unlike the hint panel, the bar shows its title and words in capitals.
    EXPECT_EQ(bar->_titleText->GetText(), "BIRDS");
    EXPECT_EQ(bar->_wordsText->GetText(), "OWL, KITE, HEN, TIT");
    EXPECT_TRUE(manager->_foundGroupsPopup->Panels()[0]->GetGameObject().ActiveSelf())
        << "its slot in the popup opens";
    Seconds(1.5);
    for (Word* tile : manager->GetLockedWords()) EXPECT_EQ(tile->Alpha(), 0) << "hidden under the bar";
    // The reference turns false once the bar is destroyed, so the last check can ask about it
    // without touching a dead object. The raw pointer must not be used after the tap.
    const engine::Ref<game::WinPanel> shown(bar);
    Tap(OfGroup(1)[0]);
    // The manager forgets the bar at once, while the object itself lives on until its shrinking
    // ends.
    EXPECT_EQ(manager->ResultPanel(), nullptr) << "a tap closes a found group's bar";
    Seconds(1);
    EXPECT_FALSE(shown) << "it shrinks away and is gone";
}

TEST_F(SubmitTest, ATopicBarIsNotClosedByATap) {
    Play(1);
    Seconds(1);
    auto* topic = engine::Instantiate<game::TopicPanel>(game::level_templates::TopicPanel(),
                                                        manager->foundWordTransform.Get());
    ASSERT_NE(topic, nullptr);
    topic->Initialize(manager->currentLevel->titles[0], false);
    EXPECT_EQ(topic->_titleText->GetText(), "BIRDS");
    // The panel's own answer is checked here and no tap is sent.
    EXPECT_FALSE(topic->CanBeHid());
}

TEST_F(SubmitTest, MistakeCirclesShowWhatIsLeftAndMoreCanBeBought) {
    game::RemoteConfig::SetMistakes(std::make_shared<game::Config::IntMap>(
        game::Config::IntMap{{"default", 4}, {"keep_playing", 3}, {"keep_playing_rewarded", 1}}));
    Play(1);
    // The first pass selects a wrong set and the other two submit the same four tiles again, so
    // three mistakes are made and 4 - 3 = 1 is left. The wait between them lets the shake end and
    // give input back.
    for (int i = 0; i < 3; ++i) {
        Submit(i == 0 ? std::vector<int>{1, 1, 2, 2} : std::vector<int>{});
        Seconds(0.5);
    }
    // A circle counts as active when its image has its own active colour, so the list shows from
    // left to right how many mistakes are left.
    const auto colours = [this] {
        std::vector<bool> active;
        for (const auto& circle : manager->MistakeCircles())
            active.push_back(circle->_image->GetColor() == circle->_activeColor);
        return active;
    };
    EXPECT_EQ(manager->mistakeAmount, 1);
    EXPECT_EQ(colours(), (std::vector<bool>{true, false, false, false}));
    struct Row {
        bool rewarded;
        int mistakes, rewardedUsed;
        std::vector<bool> active;
    };
    // The reset sets the allowance instead of adding to it: 1 left becomes 3, not 4, and the
    // rewarded call then brings 3 down to 1. The rewarded call alone raises the used counter, and
    // the total of mistakes made stays at 3.
    for (const Row& row :
         {Row{false, 3, 0, {true, true, true, false}}, Row{true, 1, 1, {true, false, false, false}}}) {
        manager->ResetSubmitAmount(row.rewarded);
        EXPECT_EQ(manager->mistakeAmount, row.mistakes) << row.rewarded;
        EXPECT_EQ(manager->keepPlayingRewardedUsed, row.rewardedUsed) << row.rewarded;
        EXPECT_EQ(manager->totalMistake, 3) << row.rewarded;
        EXPECT_EQ(colours(), row.active) << row.rewarded;
    }
}

TEST_F(SubmitTest, ThemeSwitchRepaintsTilesAndOpenPanels) {
    Play(1);
    Seconds(1);
    Submit({0, 0, 0, 0});
    Seconds(2);
    auto* bar = manager->ResultPanel();
    ASSERT_NE(bar, nullptr);
    // The first palette entry is used because the bar belongs to the level's first group.
    const auto expected = [](game::ThemeMode mode) {
        const auto& palette =
            mode == game::ThemeMode::Dark ? game::Config::DarkColors() : game::Config::Colors();
        return *engine::render::HtmlColor::Parse(palette[0]);
    };
    EXPECT_EQ(bar->_backgroundColor->GetColor(), expected(game::ThemeMode::Light));
    Word* tile = OfGroup(1)[0];
    // The light colour is noted before the switch, so that the return to the light theme can be
    // compared with it.
    const engine::Color lightTile = tile->_image->GetColor();
    game::ThemeManager::SetTheme(game::ThemeMode::Dark);
    EXPECT_EQ(bar->_backgroundColor->GetColor(), expected(game::ThemeMode::Dark));
    // The group's stored colour has to change along with the open bar; otherwise the two would
    // disagree.
    EXPECT_EQ(manager->currentLevel->titles[0]->color, expected(game::ThemeMode::Dark));
    EXPECT_EQ(tile->_image->GetColor(), tile->darkColor);
    EXPECT_NE(tile->_image->GetColor(), lightTile);
    game::ThemeManager::SetTheme(game::ThemeMode::Light);
    EXPECT_EQ(bar->_backgroundColor->GetColor(), expected(game::ThemeMode::Light));
    EXPECT_EQ(tile->_image->GetColor(), lightTile);
}

}  // namespace
