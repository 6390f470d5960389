/*
 * Runs the boosters against a playing level, both by calling the manager directly and by clicking
 * their buttons, and checks what the player sees, what is charged and whether input is given back.
 * A direct call returns a Result whose first value says that the booster acted and whose second
 * says that the use was free; the button tests then check stock, events and saving. Table tests
 * call Again before each row and rebuild the level and its boosters. Skip and Magnifier run over
 * time while holding an input key, so those tests step through the sequence and look at the key at
 * set moments.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "framework/serialization/CacheSystem.h"
#include "game/app/App.h"
#include "game/boosters/AddBoosterPopup.h"
#include "game/level/BoosterExecutor.h"
#include "game/level/GroupPanel.h"
#include "game/level/HintPanel.h"
#include "game/level/LevelManagerSaveSystem.h"
#include "game/level/SubmitButton.h"
#include "game/level/TopicPanel.h"
#include "game/level/WinPanel.h"
#include "game/level/WordRewardsManager.h"
#include "game/popups/PopupService.h"
#include "game/rewards/CoinReward.h"
#include "game/ui/UIButton.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::App;
using game::BoosterExecutor;
using game::LevelManager;
using game::Word;
using Result = game::BoosterButton::Result;

// Configuration is set once per test in SetUp, while the booster buttons belong to a level screen
// and have to be fetched again whenever a new one is built.
class BoosterActionsTest : public game_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Configure();
    }
    void Configure() {
        // Unlocking the Magnifier at level 1 makes it available at the levels played here, and
        // three required points make a stock of 3 exactly full.
        game::RemoteConfig::SetGameConfig(std::make_shared<game::Config::IntMap>(
            game::Config::IntMap{{"magnifier_unlock_level", 1}, {"magnifier_required_points", 3}}));
    }
    std::string Bubble() const { return boosters.bubble->text->GetText(); }
    std::string Found() const { return manager->_totalGroupCountText->GetText(); }
    // Counts exact matches of the event name over the events so far. A test that cares about one
    // action takes the count before it and compares the difference.
    std::size_t Count(const std::string& event) {
        const auto events = Events();
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }

    // Filled by PlayWithBoosters or AddBoosters. Bubble() reads through it, so it must be set for
    // the current screen first.
    Boosters boosters;
};

TEST_F(BoosterActionsTest, HintWithNothingSelectedAsksForATileOnlyWhileHintsAreLeft) {
    struct Row {
        const char* name;
        int hints;
        const char* bubble;
    };
    // The argument to Hint says whether a hint is in stock. With none left the bubble stays empty
    // even though no tile is selected, and in both rows nothing acts and no panel opens.
    const Row rows[] = {{"hints in stock", 2, LevelManager::SelectWordFirstText}, {"no hint left", 0, ""}};
    for (const Row& row : rows) {
        Again();
        user->SetHint(row.hints);
        boosters = PlayWithBoosters(13);
        EXPECT_EQ(manager->Hint(row.hints > 0), Result(false, false)) << row.name;
        EXPECT_EQ(Bubble(), row.bubble) << row.name;
        EXPECT_EQ(manager->OpenHintPanel(), nullptr) << row.name;
    }
}

TEST_F(BoosterActionsTest, HintNamesTheTopicAsWrittenAndHoldsTheButtonWhileOpen) {
    // Level 21 is played because the title of its group 0 contains markup characters.
    user->SetHint(1);
    boosters = PlayWithBoosters(21);
    Word* marked = OfGroup(0)[0];
    Tap(marked);
    EXPECT_EQ(manager->Hint(true), Result(true, false));
    game::HintPanel* panel = manager->OpenHintPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hintText->GetText(), "<i>Marked</i>") << "the title as written, not as markup";
    // The panel is a sibling of the found-words object, not a child of it.
    EXPECT_EQ(panel->GetGameObject().Parent(), manager->foundWordTransform->Parent());
    EXPECT_TRUE(marked->HasHint());
    EXPECT_FALSE(boosters.hint->Interactable());

    EXPECT_EQ(manager->Hint(true), Result(true, true)) << "the same tile again: free";
    EXPECT_EQ(manager->OpenHintPanel(), panel) << "one panel at a time";

    Word* other = OfGroup(1)[0];
    // The tap both selects another tile and closes the panel. The panel reference is gone at once,
    // while the button is checked only after half a second.
    Tap(other);
    EXPECT_EQ(manager->OpenHintPanel(), nullptr) << "a tap closes it";
    Seconds(0.5);
    EXPECT_TRUE(boosters.hint->Interactable());
    EXPECT_FALSE(boosters.hint->IsFree()) << "the last tile has no mark";
    // Tapping the same tile again unselects it, so the marked tile, which stayed selected, becomes
    // the last one and the hint is free again.
    Tap(other);
    EXPECT_TRUE(boosters.hint->IsFree()) << "the marked tile is the last one again";
}

TEST_F(BoosterActionsTest, TheHintButtonIsFreeExactlyWhileTheLastSelectedTileShowsItsMark) {
    boosters = PlayWithBoosters(13);
    Word* marked = OfGroup(1)[0];
    Word* plain = OfGroup(2)[0];
    // The mark is set directly, without using a hint, so only the selection changes during the
    // steps.
    marked->SetHasHint(true);
    struct Step {
        const char* name;
        Word* tap;
        bool free;
    };
    // The steps build on each other and must keep their order: each taps a tile once, so the
    // second tap on a tile unselects it. The last step ends with no selection, where a marked tile
    // on the board no longer makes the button free.
    const Step steps[] = {
        {"the marked tile selected", marked, true},
        {"a plain tile selected after it", plain, false},
        {"the plain tile unselected again", plain, true},
        {"nothing selected", marked, false},
    };
    for (const Step& step : steps) {
        Tap(step.tap);
        EXPECT_EQ(boosters.hint->IsFree(), step.free) << step.name;
    }
}

TEST_F(BoosterActionsTest, LinkOutlinesAMateOrSaysWhyNot) {
    struct Row {
        const char* name;
        int level;
        std::vector<int> select;
        std::vector<int> outline;
        Result result;
        const char* bubble;
        std::size_t outlinedAfter;
    };
    // A successful Link outlines the selected tiles and one mate: two selected plus one gives 3.
    // When Link fails it adds no outline, so the count stays at what was set up: 1 for the reserve
    // row and 2 where both unselected mates were already outlined.
    const Row rows[] = {
        {"two selected, two mates on the board", 13, {0, 1}, {}, {true, false}, "", 3},
        {"the only mate left waits in the reserve",
         30,
         {0},
         {1},
         {false, false},
         LevelManager::NotVisibleText,
         1},
        {"every mate outlined or selected",
         13,
         {0, 1},
         {2, 3},
         {false, false},
         LevelManager::AllShownText,
         2},
        {"nothing selected", 13, {}, {}, {false, false}, LevelManager::SelectWordFirstText, 0},
    };
    for (const Row& row : rows) {
        Again();
        boosters = PlayWithBoosters(row.level);
        // The indexes in the rows refer to this list, and at() throws when a level has fewer tiles
        // of the group there than a row expects.
        const std::vector<Word*> group = OfGroup(1);
        for (int i : row.outline) group.at(static_cast<std::size_t>(i))->SetHasConnection(true);
        for (int i : row.select) Tap(group.at(static_cast<std::size_t>(i)));
        EXPECT_EQ(manager->Connection(true), row.result) << row.name;
        EXPECT_EQ(Bubble(), row.bubble) << row.name;
        EXPECT_EQ(Outlined().size(), row.outlinedAfter) << row.name;
    }
}

// The taps fall at about 0, 0.4, 0.8 and 1.2 s and the submit at about 1.7 s. The waits therefore
// look at 1.3 s, when all four are selected, at 1.65 s, just before the submit, and at 1.75 s,
// just after it.
TEST_F(BoosterActionsTest, SkipTapsAWholeGroupSubmitsItAndHoldsInputUntilItsPanelHasPlayed) {
    boosters = PlayWithBoosters(13);
    // Two tiles of different groups are selected first, to show that Skip clears the player's
    // selection before it taps its own group.
    Tap(OfGroup(1)[0]);
    Tap(OfGroup(2)[0]);
    const std::vector<Word*> whole = BoosterExecutor::FirstCompleteGroup(*manager);
    auto coins = std::make_shared<game::CoinReward>();
    coins->Amount = 7;
    std::vector<std::shared_ptr<game::Reward>> carried{coins};
    // The coins are placed on one tile of the very group that Skip will choose, so the later
    // balance shows that a match made by Skip pays out like any other.
    whole[1]->rewardsManager->InsertRewards(carried);
    std::vector<Word*> matched;
    manager->WordsMatched.Subscribe([&](const std::vector<Word*>& tiles) { matched = tiles; }, *manager);
    const int coinsBefore = user->Coin();

    EXPECT_EQ(manager->Pass(true), Result(true, false));
    // The old selection is gone as soon as Pass returns, and the first tap of the group has not
    // happened yet.
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(App::IsHeld(LevelManager::PassKey));
    Seconds(1.3);
    EXPECT_EQ(Selected(), whole) << "four taps, 0.4 s apart";
    Seconds(0.35);
    EXPECT_EQ(Found(), "0/4") << "the submit waits half a second after the last tap";
    Seconds(0.1);
    EXPECT_EQ(Found(), "1/4");
    for (Word* tile : whole) EXPECT_TRUE(tile->IsLocked);
    EXPECT_EQ(matched, whole) << "match rewards hear the group";
    EXPECT_EQ(user->Coin(), coinsBefore + 7) << "the tile's reward is granted";
    EXPECT_TRUE(App::IsHeld(LevelManager::PassKey)) << "until the group's panel has played";
    Seconds(3);
    EXPECT_FALSE(App::IsHeld(LevelManager::PassKey));
    // The input key is released by now and the group's win panel is the one on show, so the
    // release does not depend on the panel being closed.
    EXPECT_NE(dynamic_cast<game::WinPanel*>(manager->ResultPanel()), nullptr);
}

TEST_F(BoosterActionsTest, SkipWithoutAWholeGroupOrAWorkingSubmitLeavesNoLock) {
    struct Row {
        const char* name;
        bool splitEveryGroup;
        bool removeSubmit;
        Result result;
    };
    // The two rows fail at different points. Without a whole group Pass refuses at once. With the
    // submit button destroyed it has already started, so it returns true and has to release the
    // key later.
    const Row rows[] = {
        {"no group whole on the board", true, false, {false, false}},
        {"the submit button is gone when the taps end", false, true, {true, false}},
    };
    for (const Row& row : rows) {
        Again();
        boosters = PlayWithBoosters(13);
        if (row.splitEveryGroup) {
            // One locked tile per group is enough, because a group counts as complete only with
            // all four tiles available.
            for (int group = 0; group < 4; ++group) OfGroup(group).front()->SetLocked(true);
        }
        Word* kept = OnBoard().front();
        Tap(kept);
        EXPECT_EQ(manager->Pass(true), row.result) << row.name;
        // Destroyed right after Pass returns, while the taps are still to come, so the button is
        // missing when the submit is due at about 1.7 s. The wait of 3 s goes well past that.
        if (row.removeSubmit) engine::Destroy(&manager->_submitButton->GetGameObject());
        Seconds(3);
        EXPECT_FALSE(App::IsHeld(LevelManager::PassKey)) << row.name;
        EXPECT_EQ(Found(), "0/4") << row.name;
        if (row.splitEveryGroup) {
            // Pass looks for a group before it clears anything, so a refusal leaves the player's
            // selected tile as it was.
            EXPECT_EQ(Selected(), std::vector<Word*>{kept}) << "untouched: " << row.name;
        }
    }
}

TEST_F(BoosterActionsTest, MagnifierShowsTheFirstWholeGroupsTopicWhichATapDoesNotClose) {
    // A hint panel is opened first so that the test can show the Magnifier closing it.
    user->SetHint(1);
    boosters = PlayWithBoosters(13);
    Tap(OfGroup(1)[0]);
    ASSERT_EQ(manager->Hint(true), Result(true, false));
    const std::vector<Word*> whole = BoosterExecutor::FirstCompleteGroup(*manager);
    // canApply is a callable that may be empty, so it is checked before it is called.
    ASSERT_TRUE(boosters.magnifier->canApply);
    EXPECT_TRUE(boosters.magnifier->canApply());

    EXPECT_EQ(manager->Magnifier(true), Result(true, false));
    EXPECT_TRUE(App::IsHeld(LevelManager::MagnifierKey));
    // The first look comes at 0.4 s, before the delay of 0.45 s is over. The second comes at 1.9
    // s, when the flight has ended, the topic is shown and the key is free.
    Seconds(0.4);
    EXPECT_EQ(manager->ResultPanel(), nullptr) << "not before 0.45 s and the flight";
    Seconds(1.5);
    auto* topic = dynamic_cast<game::TopicPanel*>(manager->ResultPanel());
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->levelData, whole.front()->levelData);
    EXPECT_EQ(topic->GetGameObject().Parent(), manager->foundWordTransform.Get());
    EXPECT_TRUE(manager->foundWordTransform->ActiveSelf());
    EXPECT_FALSE(App::IsHeld(LevelManager::MagnifierKey));
    EXPECT_EQ(manager->OpenHintPanel(), nullptr) << "the Magnifier closes the hint";

    // A tap like this closes a hint panel, so the topic panel has to be the same object
    // afterwards.
    Tap(OfGroup(2)[0]);
    Seconds(1);
    EXPECT_EQ(manager->ResultPanel(), topic) << "a tap does not close a topic";
}

TEST_F(BoosterActionsTest, MagnifierGivesInputBackOnEveryWayOut) {
    enum class Cut { None, NoGroup, NoTemplate, ButtonGone, ControllerGone };
    struct Row {
        const char* name;
        Cut cut;
        Result result;
        bool showsTopic;
        bool errorLogged;
    };
    // Three of the rows start successfully and return true, and are cut off later. Only the
    // missing template counts as an error in the log; destroying the controller ends the sequence
    // quietly, and losing the button does not stop the reveal at all.
    const Row rows[] = {
        {"no whole group on the board", Cut::NoGroup, {false, false}, false, false},
        {"no topic template", Cut::NoTemplate, {true, false}, false, true},
        {"the button destroyed during the flight: the reveal goes on",
         Cut::ButtonGone,
         {true, false},
         true,
         false},
        {"the controller destroyed during the flight", Cut::ControllerGone, {true, false}, false, false},
    };
    for (const Row& row : rows) {
        Again();
        boosters = PlayWithBoosters(13);
        if (row.cut == Cut::NoGroup) {
            for (int group = 0; group < 4; ++group) OfGroup(group).front()->SetLocked(true);
        }
        if (row.cut == Cut::NoTemplate) manager->topicPanelPrefab = {};
        // The reference is taken before the cut, because in the last row the manager is destroyed
        // and can no longer be asked for the strip.
        engine::Ref<engine::GameObject> strip = manager->foundWordTransform;
        EXPECT_EQ(manager->Magnifier(true), row.result) << row.name;
        // At 0.6 s the delay of 0.45 s has passed and the reveal has not finished, so the objects
        // are destroyed in the middle of the flight.
        Seconds(0.6);
        if (row.cut == Cut::ButtonGone) engine::Destroy(&boosters.magnifier->GetGameObject());
        if (row.cut == Cut::ControllerGone) engine::Destroy(&manager->GetGameObject());
        Seconds(2);
        EXPECT_FALSE(App::IsHeld(LevelManager::MagnifierKey)) << row.name;
        // Inactive children are included, so a topic panel that was created but left hidden would
        // be counted too.
        EXPECT_EQ(strip->GetComponentsInChildren<game::TopicPanel>(true).size(), row.showsTopic ? 1u : 0u)
            << row.name;
        EXPECT_EQ(Logged(engine::LogType::Error, "Magnifier"), row.errorLogged) << row.name;
    }
}

TEST_F(BoosterActionsTest, LinkAndHintButtonsFollowTheirUnlockAndTheHintPanel) {
    struct Row {
        const char* name;
        int level;
        bool openHint;
        bool hint;
        bool link;
    };
    // An open hint panel turns off the hint button alone; Link stays usable. At level 4 both stay
    // off although a tile is selected and a hint is in stock.
    const Row rows[] = {
        {"level 4: both locked", 4, false, false, false},
        {"level 12: both open", 12, false, true, true},
        {"level 12 with a hint panel open", 12, true, false, true},
    };
    for (const Row& row : rows) {
        Again();
        user->SetHint(1);
        boosters = PlayWithBoosters(row.level);
        Tap(OnBoard().front());
        if (row.openHint) {
            ASSERT_EQ(manager->Hint(true), Result(true, false)) << row.name;
        }
        // The states are refreshed explicitly, so the checks below do not depend on time passing.
        manager->CheckButtons();
        EXPECT_EQ(boosters.hint->Interactable(), row.hint) << row.name;
        EXPECT_EQ(boosters.link->Interactable(), row.link) << row.name;
    }
}

TEST_F(BoosterActionsTest, BoostersUsedAsTheLevelEndsDoNothingAndHoldNoLock) {
    user->SetHint(3);
    boosters = PlayWithBoosters(13);
    for (int group = 0; group < 4; ++group) {
        for (Word* tile : OfGroup(group)) Tap(tile);
        manager->SubmitButtonClick();
        // The wait lets each group finish before the next is tapped. It is left out after the
        // fourth, because the boosters must be tried right as the level ends.
        if (group < 3) Seconds(3);
    }
    ASSERT_TRUE(manager->IsGameEnd());
    // Hints are in stock and each call says so, which leaves the finished level as the reason for
    // the refusals.
    EXPECT_EQ(manager->Hint(true), Result(false, false));
    EXPECT_EQ(manager->Connection(true), Result(false, false));
    EXPECT_EQ(manager->Pass(true), Result(false, false));
    EXPECT_EQ(manager->Magnifier(true), Result(false, false));
    EXPECT_FALSE(App::IsHeld(LevelManager::PassKey));
    EXPECT_FALSE(App::IsHeld(LevelManager::MagnifierKey));
    // Looking again after three seconds catches anything late in the end sequence that would turn
    // the hint button back on.
    Seconds(3);
    EXPECT_FALSE(boosters.hint->Interactable()) << "the finished level keeps the hint button off";
}

// Clicks the real buttons, so the whole route is covered: the booster acts, then one item is
// charged, Executed is raised and the level is saved. If the booster does nothing, none of those
// may happen.
TEST_F(BoosterActionsTest, AButtonAppliesItsBoosterFirstAndChargesOneOnlyWhenItActed) {
    enum class Booster { Hint, Link, Skip, Magnifier };
    struct Row {
        const char* name;
        Booster booster;
        int stock;
        bool selectATile;
        bool markTheTile;
        bool splitEveryGroup;
        int stockAfter;
        int executed;
    };
    // The second row separates acting from paying: a marked tile with no stock raises Executed and
    // saves, yet the stock stays 0. In the last row the 3 points equal the required number, and
    // they are kept because no group is whole.
    const Row rows[] = {
        {"Hint on a selected tile", Booster::Hint, 2, true, false, false, 1, 1},
        {"Hint again on a marked tile, no hint left: free", Booster::Hint, 0, true, true, false, 0, 1},
        {"Link with a visible mate", Booster::Link, 2, true, false, false, 1, 1},
        {"Link with nothing selected", Booster::Link, 2, false, false, false, 2, 0},
        {"Skip", Booster::Skip, 1, false, false, false, 0, 1},
        {"Skip without a whole group", Booster::Skip, 1, false, false, true, 1, 0},
        {"Magnifier at full points without a whole group: no ad", Booster::Magnifier, 3, false, false, true,
         3, 0},
    };
    for (const Row& row : rows) {
        Again();
        switch (row.booster) {
            case Booster::Hint:
                user->SetHint(row.stock);
                break;
            case Booster::Link:
                user->SetConnect(row.stock);
                break;
            case Booster::Skip:
                user->SetPass(row.stock);
                break;
            case Booster::Magnifier:
                user->SetMagnifierPoint(row.stock);
                break;
        }
        // Reads the stock of the booster under test, so one set of checks serves all the rows. The
        // final return is reached only by a value outside the enum.
        const auto stock = [&] {
            switch (row.booster) {
                case Booster::Hint:
                    return user->Hint();
                case Booster::Link:
                    return user->Connect();
                case Booster::Skip:
                    return user->Pass();
                case Booster::Magnifier:
                    return user->MagnifierPoint();
            }
            return -1;
        };
        // The player's own level, which is the one that is saved.
        game::User::SetLevel(13);
        boosters = PlayWithBoosters(13);
        game::BoosterButton* button = row.booster == Booster::Hint   ? boosters.hint
                                      : row.booster == Booster::Link ? boosters.link
                                      : row.booster == Booster::Skip ? boosters.pass
                                                                     : boosters.magnifier;
        // The groups are split only after the level has been built, since the tiles do not exist
        // before that.
        if (row.splitEveryGroup) {
            for (int group = 0; group < 4; ++group) OfGroup(group).front()->SetLocked(true);
        }
        Word* tile = OnBoard().front();
        if (row.markTheTile) tile->SetHasHint(true);
        if (row.selectATile) Tap(tile);
        int executed = 0;
        // The counter is attached before the click, and the manager is passed as the owner of the
        // subscription.
        button->Executed.Subscribe([&](game::BoosterButton&) { ++executed; }, *manager);
        const std::string saveKey = game::LevelManagerSaveSystem::GetSaveKey(*manager);
        // The save is deleted after all the setup taps and right before the click, so data found
        // afterwards was written because of the booster.
        framework::CacheSystem::Delete(saveKey);
        const std::size_t sinksBefore = Count("sink");

        engine::input::PointerEventData click;
        button->OnPointerClick(click);
        // Five seconds cover the longest case, a Skip with its taps, its submit and the panel of
        // the group.
        Seconds(5);
        EXPECT_EQ(stock(), row.stockAfter) << row.name;
        // One sink event is expected for each item spent: a stock going from 2 to 1 needs one
        // event, and an unchanged stock needs none.
        EXPECT_EQ(Count("sink") - sinksBefore, static_cast<std::size_t>(row.stock - row.stockAfter))
            << row.name;
        EXPECT_EQ(executed, row.executed) << row.name;
        EXPECT_EQ(framework::CacheSystem::HasData(saveKey), row.executed == 1)
            << "saved on use: " << row.name;
        // No row may lead to a watched ad, not even the Magnifier row, where nothing can be
        // revealed.
        EXPECT_EQ(Count("rw_watched"), 0u) << row.name;
        if (row.booster == Booster::Magnifier) {
            EXPECT_FALSE(boosters.magnifier->canApply()) << "asked before the ad";
        }
        EXPECT_FALSE(App::IsHeld(LevelManager::PassKey)) << row.name;
        EXPECT_FALSE(App::IsHeld(LevelManager::MagnifierKey)) << row.name;
        if (row.booster == Booster::Skip && row.executed == 1) {
            EXPECT_EQ(Found(), "1/4") << row.name;
        }
    }
}

TEST_F(BoosterActionsTest, TheTestersSolverIsShownOnlyToTestersAndFindsEveryGroupForFree) {
    struct Row {
        const char* name;
        bool developerOptions;
        bool trigger;
        bool shown;
    };
    // Developer options alone do not show the solver; the entry trigger must be on as well.
    const Row rows[] = {
        {"a player", false, false, false},
        {"developer options without the tester trigger", true, false, false},
        {"a tester", true, true, true},
    };
    for (const Row& row : rows) {
        Again();
        auto& panel = engine->GetSystem<engine::sdk::DeveloperOptions>();
        engine::sdk::SdkSettings settings;
        settings.developerOptions = row.developerOptions;
        panel.Configure(settings);
        panel.SetEntryTrigger(row.trigger);
        // A stock of two passes makes a wrongly charged solver visible in the final count.
        user->SetPass(2);
        // The screen is put together by hand here because the solver button has to be attached to
        // the manager before the first frame, which decides whether the button is shown.
        manager = game::BuildLevelScreen();
        manager->testLevel = 13;
        boosters = AddBoosters();
        game::UIButton* solver = nullptr;
        {
            engine::Engine::BuildScope build(*engine);
            engine::GameObject* object =
                engine::GameObject::Create("TestPass", manager->GetGameObject().Parent());
            object->AddComponent<engine::ui::Image>();
            object->AddComponent<engine::ui::Button>();
            solver = object->AddComponent<game::UIButton>();
        }
        manager->_testPassButton = solver;
        Frame();
        EXPECT_EQ(solver->GetGameObject().ActiveSelf(), row.shown) << row.name;
        // For the hidden rows being inactive is the whole expectation, so the button is not
        // clicked.
        if (!row.shown) continue;

        engine::input::PointerEventData click;
        solver->OnPointerClick(click);
        EXPECT_TRUE(manager->IsPassActive());
        EXPECT_TRUE(App::IsHeld(LevelManager::PassKey));
        // A Skip is seen above to finish within 4.75 s. Four groups at that pace take 19 s, so 30
        // s leaves room to solve the board.
        Seconds(30);
        EXPECT_TRUE(manager->IsGameEnd()) << row.name;
        EXPECT_EQ(user->Pass(), 2) << "nothing is charged";
        EXPECT_EQ(Count("sink"), 0u);
        EXPECT_FALSE(App::IsHeld(LevelManager::PassKey));
        // The input key is released at the end, but the active flag stays set.
        EXPECT_TRUE(manager->IsPassActive()) << "for the rest of the level";
    }
}

// With no stock the last selected tile decides: a mark on it opens its panel again at no cost, and
// without one the click leads to the offer. Exactly one of the two appears, and the stock stays 0
// in both cases.
TEST_F(BoosterActionsTest, HintWithNoHintLeftOffersMoreUnlessTheTileAlreadyShowsItsMark) {
    struct Row {
        const char* name;
        bool marked;
        bool offered;
        bool panel;
    };
    const Row rows[] = {
        {"an unmarked tile: the add-booster popup", false, true, false},
        {"the marked tile: its hint again, free", true, false, true},
    };
    for (const Row& row : rows) {
        Again();
        user->SetHint(0);
        manager = game::BuildLevelScreen();
        manager->testLevel = 13;
        boosters = AddBoosters();
        Frame();
        auto* popup = game::PopupService::GetPopup<game::AddBoosterPopup>();
        ASSERT_NE(popup, nullptr);
        Word* tile = OnBoard().front();
        // The mark is set before the tap, so the tile already carries it when it becomes the last
        // selected one.
        if (row.marked) tile->SetHasHint(true);
        Tap(tile);
        engine::input::PointerEventData click;
        boosters.hint->OnPointerClick(click);
        Seconds(1);
        EXPECT_EQ(popup->Visible(), row.offered) << row.name;
        EXPECT_EQ(manager->OpenHintPanel() != nullptr, row.panel) << row.name;
        EXPECT_EQ(user->Hint(), 0) << row.name;
    }
}

}  // namespace
