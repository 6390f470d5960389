/*
 * Drives the streak's page inside the event popup and checks what the player sees: lanterns, stage
 * and step texts, first-time help, chest contents, won stages and end panels. A test starts an
 * event from a saved state, opens the page through the queue or as a button press would, then lets
 * time pass and taps buttons. Won stages need a fixed order of calls: wait for the grant, land the
 * flying icons, open and leave the chest, and land the icons that follow. The command queue and
 * the input lock live outside the page, so several tests check that both are released when it
 * goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/render/Sprite.h"
#include "framework/zui/ZUIManager.h"
#include "game/app/App.h"
#include "game/chests/ChestOpenPopup.h"
#include "game/chests/ChestVisualDataManager.h"
#include "game/services/resources/ChestVisualDatas.h"
#include "game/events/commands/DisplayChangeQueueCommand.h"
#include "game/events/streak/ui/DisplayedChestItem.h"
#include "game/events/streak/ui/LevelStreakEventPopupItem.h"
#include "game/events/streak/ui/LevelStreakObjectComponent.h"
#include "game/events/streak/ui/LevelStreakObjectsComponent.h"
#include "game/events/ui/BaseEventHelpedPopupItem.h"
#include "game/events/ui/EventEndedPanel.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/rewards/RewardComponent.h"
#include "game/scenes/ChestPopups.h"
#include "support/Screenshot.h"
#include "tests/game/events/streak/LevelStreakFixture.h"
#include "tests/game/theme/ThemedShots.h"

namespace events_testing {
namespace {

using game::LevelStreakEventPopupItem;
using game::QueueCommandExecutor;

// Stage 1 pays a chest of 10 coins and a hint, stage 2 five coins.
const std::string ChestStages =
    R"([{"Co": 3, "Rw": {"type": 10, "I": "event", "O": "2",
                        "Rl": {"type": 0, "Rws": [{"type": 0, "A": 10}, {"type": 3, "A": 1}]}}},
        {"Co": 5, "Rw": {"type": 0, "A": 5}}])";

// Stage 1 pays coins, the last stage a chest.
const std::string ChestLastStages =
    R"([{"Co": 3, "Rw": {"type": 0, "A": 5}},
        {"Co": 5, "Rw": {"type": 10, "I": "event", "O": "3", "Rl": {"type": 0, "Rws": [{"type": 0, "A": 20}]}}}])";

// The streak's page in the menu's event popup, with the chest-open popup beside it.
class LevelStreakPageTest : public LevelStreakFixture {
protected:
    // The base set-up comes first because the folder, the popup root and the frames used here come
    // from it. The chest looks are handed over before the chest popup is built.
    void SetUp() override {
        LevelStreakFixture::SetUp();
        // The test look opens the streak's own page and help page.
        Write(dir->path / "bundles" / "test.json",
              R"({"type": "EventVisualData", "item": "LevelStreakEventPopupItem", "button": "EventButton",
                  "helped": "LevelStreakHelpedPopupItem"})");
        // Only the address is passed, so the looks are a member that lives as long as the test.
        game::ChestVisualDataManager::Initialize(&chestLooks);
        chestPopup = game::BuildChestOpenPopup(popups);
        framework::zui::ZUIManager::Instance()->allPopups.emplace_back(chestPopup->Holder());
        Frame();
    }
    // A test may end while the first-time wait still holds the input. The lock is kept by App and
    // not by the page, so it is released here before the base tears down, or it could reach the
    // next test.
    void TearDown() override {
        game::App::EnabledEventSystem(LevelStreakEventPopupItem::FirstTimeLockKey);
        LevelStreakFixture::TearDown();
    }

    static Definition ChestDef(const std::string& state) { return StreakDef(state, Stages(ChestStages)); }
    // Opens the page as a press of the event's button does, or runs the day's automatic page
    // that start-up queued.
    LevelStreakEventPopupItem* Open() {
        // An empty layer means that no automatic page waits, so the event is queued as a press
        // would do it. Otherwise the queue is started and runs what it already holds. Ten frames
        // then let the page come up; the result is null when the open page is of another type,
        // which callers assert against.
        if (Layer0().empty()) manager->EnqueueGameEvent(Streak(), -1);
        else QueueCommandExecutor::Begin();
        Frames(10);
        return StreakPage();
    }
    LevelStreakEventPopupItem* StreakPage() const { return dynamic_cast<LevelStreakEventPopupItem*>(Page()); }
    static std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }
    // Gives one mark per lantern in column order. Two wins in a stage of 3 read "L", "L*", "u":
    // two lit, the second of them current.
    static std::vector<std::string> Lanterns(const LevelStreakEventPopupItem& page) {
        // "L" lit, "u" unlit, "*" marks the current one.
        std::vector<std::string> marks;
        for (const auto* lantern : page.objectsComponent->Lanterns())
            marks.push_back(std::string(lantern->IsActive() ? "L" : "u") + (lantern->IsCurrent() ? "*" : ""));
        return marks;
    }
    static bool SignShown(const LevelStreakEventPopupItem& page) { return page.startPointSign->ActiveSelf(); }
    // Finding a help page isn't enough, since it may exist while hidden; it counts as open only
    // when it and its parents are active.
    bool HelpOpen() const {
        for (auto* help : popups->GetComponentsInChildren<game::BaseEventHelpedPopupItem>())
            if (help->GetGameObject().ActiveInHierarchy()) return true;
        return false;
    }
    // Lands each icon once, as the player waits out the flights.
    void LandIcons() {
        // Landing an icon can start further flights, so several rounds run, and the size is read
        // anew on each pass of the inner loop. Since landed is a member, a second call goes on
        // where the first stopped: after 2 icons it starts at index 2, and no icon lands twice.
        for (int round = 0; round < 4; ++round) {
            for (std::size_t i = landed; i < held->icons.size(); ++i) held->icons[i]->Land();
            landed = held->icons.size();
            Frames(2);
        }
    }
    // Counts the waiting stage changes in layer 0; each comparison adds 1 for a match and 0
    // otherwise.
    static int DisplayChanges() {
        int count = 0;
        for (const auto& command : QueueCommandExecutor::GetItems(0))
            count += dynamic_cast<game::DisplayChangeQueueCommand*>(command.get()) != nullptr;
        return count;
    }
    static bool DisplayChangeWaits() {
        for (const auto& command : QueueCommandExecutor::GetItems(0))
            if (dynamic_cast<game::DisplayChangeQueueCommand*>(command.get())) return true;
        return false;
    }

    game::ChestOpenPopup* chestPopup = nullptr;
    // How many of the held icons have landed so far, kept between calls of LandIcons.
    std::size_t landed = 0;
    // The ids "2" and "3" are the "O" values of the chests in the two stage lists above, and
    // "event" is their "I" value, so each chest finds its look.
    const game::ChestVisualDatas chestLooks = game::ChestVisualDatas::FromJson(nlohmann::json::parse(
        R"({"type": "ChestVisualDatas", "datas": [{"type": "event", "datas": [{"id": "2", "sprite": "chest_silver"},
                                                                           {"id": "3", "sprite": "chest_gold"}]}]})"));
};

TEST_F(LevelStreakPageTest, TheColumnPacksItsLanternsByCountAndZigZags) {
    auto streak = Start();
    ASSERT_NE(streak, nullptr);
    LevelStreakEventPopupItem* page = Open();
    ASSERT_NE(page, nullptr);
    game::LevelStreakObjectsComponent& column = *page->objectsComponent;
    struct Spacing {
        int from, to;
        float spacing;
    };
    // Both ends of a range are included, and the ranges join without a gap from 1 to 20, so each
    // border is checked from both sides: 6 lanterns give -100 and 7 give -90.
    for (const Spacing& s : std::vector<Spacing>{{1, 3, 0}, {4, 6, -100}, {7, 8, -90}, {9, 10, -70}, {11, 12, -40},
                                                 {13, 20, 0}}) {
        for (int count = s.from; count <= s.to; ++count)
            EXPECT_FLOAT_EQ(column.GetSpacingForIndex(count), s.spacing) << count << " lanterns";
    }
    EXPECT_EQ(column.pattern, (std::vector<int>{0, 2}));
    EXPECT_FLOAT_EQ(column.horizontalOffset, 150);
    std::vector<float> xs;
    for (const auto* lantern : column.Lanterns()) xs.push_back(lantern->GetGameObject().Transform().AnchoredPosition().x);
    // The pattern has two entries and the stage three lanterns, so the third lantern starts the
    // pattern again and stands where the first does.
    EXPECT_EQ(xs, (std::vector<float>{150, -150, 150}));
    EXPECT_FLOAT_EQ(column.layoutGroup->Spacing(), 0);

    // Taken before the column is rebuilt, as the measure for all the heights below.
    const float recorded = column.OriginalSize().y;
    ASSERT_GT(recorded, 0);
    // A stage of 2 shrinks both lantern areas to 0.7 of the recorded height; a height of 1000
    // would become 700.
    column._Initilalize(1, 2);
    Frames(2);
    EXPECT_FLOAT_EQ(column.lanternArea->SizeDelta().y, 0.7f * recorded) << "a stage of 2";
    EXPECT_FLOAT_EQ(column.lanternAreaSecond->SizeDelta().y, 0.7f * recorded);
    // Going straight from the shrunken column to a stage of 5 shows that the height comes from the
    // recorded size and not from the current one, which would leave it at 0.7. Five lanterns fall
    // in the range from 4 to 6, hence the spacing of -100.
    column._Initilalize(0, 5);
    Frames(2);
    EXPECT_FLOAT_EQ(column.lanternArea->SizeDelta().y, recorded);
    EXPECT_FLOAT_EQ(column.layoutGroup->Spacing(), -100);
    EXPECT_EQ(Lanterns(*page), (std::vector<std::string>{"u", "u", "u", "u", "u"}));
}

TEST_F(LevelStreakPageTest, ThePageShowsTheStageAndTheStreak) {
    struct Case {
        const char* what;
        const char* state;
        const char* stage, *step;
        std::vector<std::string> lanterns;
        bool sign;
    };
    // The step text sets the streak, not the total of wins, against the stage's count: with
    // Progress 6 and Sp 3 in stage 2 it reads "3/5". The start sign belongs to a streak of 0. Ftp
    // is true in each state so that the first-time help stays out of the way.
    const std::vector<Case> cases = {
        {"two wins into stage 1", R"({"Progress": 2, "Sp": 2, "Csm": 2, "Ftp": true})", "1/2", "2/3",
         {"L", "L*", "u"}, false},
        {"stage 2 before its first win", R"({"Progress": 3, "Rws": [1, -1], "Ftp": true})", "2/2", "0/5",
         {"u", "u", "u", "u", "u"}, true},
        {"three of five", R"({"Progress": 6, "Sp": 3, "Csm": 3, "Rws": [1, -1], "Ftp": true})", "2/2", "3/5",
         {"L", "L", "L*", "u", "u"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStart();
        ASSERT_NE(Start({ChestDef(c.state)}), nullptr);
        LevelStreakEventPopupItem* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(TextOf(page->stageText), c.stage);
        EXPECT_EQ(TextOf(page->stepText), c.step);
        EXPECT_EQ(Lanterns(*page), c.lanterns);
        EXPECT_EQ(SignShown(*page), c.sign);
        // The page is closed and given a second to go before the next case makes its fresh start.
        Tap(page->closeButton.Get());
        Seconds(1);
    }
}

TEST_F(LevelStreakPageTest, TheFirstOpeningOpensTheHelpAfterASecondOnce) {
    ASSERT_NE(Start(), nullptr);
    LevelStreakEventPopupItem* page = Open();
    ASSERT_NE(page, nullptr);
    // The input is held from the moment the page opens, so that the player can't tap anything
    // before the help appears.
    EXPECT_TRUE(game::App::IsHeld(LevelStreakEventPopupItem::FirstTimeLockKey));
    Seconds(0.5);
    EXPECT_FALSE(HelpOpen());
    // Together with the half second above this makes 1.2 seconds, just past the one-second wait.
    // The lock must be gone as soon as the help is open.
    Seconds(0.7);
    EXPECT_TRUE(HelpOpen());
    EXPECT_FALSE(game::App::IsHeld(LevelStreakEventPopupItem::FirstTimeLockKey));
    EXPECT_EQ(Stored()->GetBoolean("Ftp"), true);

    popup->Close();
    Seconds(1);
    ASSERT_FALSE(popup->Visible());
    page = Open();
    ASSERT_NE(page, nullptr);
    // Longer than the first wait, so a second help page would have had time to open.
    Seconds(1.5);
    EXPECT_FALSE(HelpOpen()) << "once per run";
}

// The wait ends with its page. Were the lock only released when the help opens, closing early
// would leave the input blocked for good.
TEST_F(LevelStreakPageTest, APageClosedDuringTheWaitGivesTheInputBack) {
    ASSERT_NE(Start(), nullptr);
    LevelStreakEventPopupItem* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(game::App::IsHeld(LevelStreakEventPopupItem::FirstTimeLockKey));
    popup->Close();
    Seconds(1);
    // Closing alone may keep the page object alive, so it is destroyed as well, and two frames let
    // its clean-up run before the lock is checked.
    engine::Destroy(&page->GetGameObject());
    Frames(2);
    EXPECT_FALSE(game::App::IsHeld(LevelStreakEventPopupItem::FirstTimeLockKey));
    EXPECT_FALSE(HelpOpen());
}

TEST_F(LevelStreakPageTest, TwoChestTapsOpenAndCloseTheContents) {
    ASSERT_NE(Start({ChestDef(R"({"Progress": 1, "Sp": 1, "Csm": 1, "Ftp": true})")}), nullptr);
    LevelStreakEventPopupItem* page = Open();
    ASSERT_NE(page, nullptr);
    game::DisplayedChestItem& chest = *page->chest;
    // The rows are built while the bubble is still hidden, so the search has to include inactive
    // objects. The two are the 10 coins and the hint of stage 1.
    EXPECT_EQ(chest.displayedRewardsRect->GetGameObject().GetComponentsInChildren<game::RewardComponent>(true).size(),
              2u)
        << "a row per content";
    EXPECT_FALSE(chest.RewardsVisible());
    EXPECT_FALSE(chest.rewards->ActiveSelf());
    Tap(chest.chestButton.Get());
    EXPECT_TRUE(chest.RewardsVisible());
    EXPECT_TRUE(chest.rewards->ActiveSelf());
    Tap(chest.chestButton.Get());
    EXPECT_FALSE(chest.RewardsVisible());
    EXPECT_FALSE(chest.rewards->ActiveSelf());
}

TEST_F(LevelStreakPageTest, AWonChestStageIsPlayedGrantedAndOpenedBeforeTheNextStageShows) {
    // In Rws, 0 stands for a stage that is won but not yet granted, 1 for a granted one and -1 for
    // one not reached. Three wins complete stage 1, so opening the page must play and grant it.
    auto streak = Start({ChestDef(R"({"Progress": 3, "Rws": [0, -1], "Ftp": true})")});
    ASSERT_NE(streak, nullptr);
    const int before = Coins();
    LevelStreakEventPopupItem* page = Open();
    ASSERT_NE(page, nullptr);
    // The page still shows the won stage in full, although the next stage has already begun in the
    // data.
    EXPECT_EQ(TextOf(page->stepText), "3/3");
    EXPECT_EQ(Lanterns(*page), (std::vector<std::string>{"L", "L", "L*"}));
    EXPECT_FALSE(SignShown(*page));
    Seconds(0.5);  // the lanterns appear one after another, then the grant
    EXPECT_EQ(States(*streak), (std::vector<int>{1, -1}));
    EXPECT_EQ(Coins(), before + 10) << "the chest grants its contents at once";
    LandIcons();
    Seconds(1);
    ASSERT_TRUE(chestPopup->Visible()) << "the chest opens over the page";
    EXPECT_TRUE(popup->Visible());
    // The grant has changed the data, but the picture changes through a queued command. It has to
    // stay queued while the chest is open, or stage 2 would show up behind it.
    EXPECT_EQ(DisplayChanges(), 1) << "the stage change waits for the chest";
    EXPECT_EQ(TextOf(page->stepText), "3/3");

    // The 1.8 seconds give the chest time to open before continue is tapped. The contents then fly
    // as new icons, which is why LandIcons runs a second time.
    Tap(chestPopup->openButton.Get());
    Seconds(1.8);
    Tap(chestPopup->continueButton.Get());
    LandIcons();
    Seconds(2);
    EXPECT_FALSE(chestPopup->Visible());
    EXPECT_FALSE(DisplayChangeWaits());
    EXPECT_EQ(TextOf(page->stageText), "2/2");
    EXPECT_EQ(TextOf(page->stepText), "0/5");
    EXPECT_EQ(Lanterns(*page), (std::vector<std::string>{"u", "u", "u", "u", "u"}));
    EXPECT_TRUE(SignShown(*page));
    EXPECT_EQ(Coins(), before + 10) << "granted once";
}

TEST_F(LevelStreakPageTest, AWonCoinStageLeavesTheChestViewAndChangesOnceThePageHasClosed) {
    // Neither stage holds a chest here, so the chest view has nothing to show and must stay
    // without one.
    auto streak = Start({StreakDef(R"({"Progress": 3, "Rws": [0, -1], "Ftp": true})", Stages(R"([{"Co": 3, "Rw": {"type": 0, "A": 5}}, {"Co": 5, "Rw": {"type": 0, "A": 7}}])"))});
    ASSERT_NE(streak, nullptr);
    LevelStreakEventPopupItem* page = Open();
    ASSERT_NE(page, nullptr);
    Seconds(0.5);
    EXPECT_EQ(States(*streak), (std::vector<int>{1, -1}));
    EXPECT_EQ(page->chest->Chest(), nullptr) << "the chest view stays as it was";
    // With the icons landed and no chest popup in between, the stage change is still waiting, and
    // the page keeps the old step.
    LandIcons();
    EXPECT_TRUE(DisplayChangeWaits());
    EXPECT_EQ(TextOf(page->stepText), "3/3") << "the change waits for the page to go";

    Tap(page->closeButton.Get());
    Seconds(1);
    Frames(5);
    // Closing the page has to let the waiting command finish. If it stayed in layer 0, it would
    // block the pages queued behind it.
    EXPECT_FALSE(DisplayChangeWaits()) << "the step ended without its page";
    EXPECT_TRUE(QueueCommandExecutor::GetItems(0).empty());
    // The layer is empty now, so this call queues the event again, and the page is built from the
    // new stage with 0 of 5.
    page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page->stepText), "0/5") << "the next opening shows the new stage";
}

TEST_F(LevelStreakPageTest, TheLastStageWonOpensTheCompletedPanelAfterItsChest) {
    // Progress 8 is 3 plus 5, so the event is complete while the last stage, still at 0, waits for
    // its grant. That waiting reward is what lets the page of a completed event open once more.
    auto streak = Start({StreakDef(R"({"Progress": 8, "Rws": [1, 0], "Ftp": true})", Stages(ChestLastStages))});
    ASSERT_NE(streak, nullptr);
    ASSERT_TRUE(streak->IsCompleted());
    LevelStreakEventPopupItem* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextOf(page->stageText), "2/2");
    EXPECT_EQ(TextOf(page->stepText), "5/5");
    Seconds(1);
    LandIcons();
    Seconds(1);
    ASSERT_TRUE(chestPopup->Visible());
    Tap(chestPopup->openButton.Get());
    Seconds(1.8);
    Tap(chestPopup->continueButton.Get());
    LandIcons();
    Seconds(2);
    // The completed panel replaces the active part only after the chest has been opened and left.
    EXPECT_TRUE(page->IsEndPanelOpen());
    auto* ended = dynamic_cast<game::DefaultEventEnded*>(page->ended.Get());
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(TextOf(ended->header), "Completed!");
    EXPECT_FALSE(page->active->ActiveSelf());
    EXPECT_FALSE(streak->CanOpenActivePopup()) << "nothing left to grant";
}

TEST_F(LevelStreakPageTest, ScreenshotsOfTheStageTheBubbleAndThePanelsInBothThemes) {
    {
        engine::Engine::BuildScope build(*engine);
        game_test::ThemedBackground(canvas);
    }
    // The news date lies before the start date, which gives the event a time in which it is
    // announced but not yet running.
    Definition announced = ChestDef(R"({"Progress": 0, "Ftp": true})");
    announced.news = "2026-03-01T00:00:00Z";
    announced.start = "2026-03-07T00:00:00Z";
    announced.end = "2026-03-14T00:00:00Z";
    // Both stages are already granted, so no grant or chest comes between opening the page and its
    // end panel.
    Definition ended = ChestDef(R"({"Progress": 8, "Rws": [1, 1], "S": 1, "E": true, "Ftp": true})");
    ended.start = "2026-02-01T00:00:00Z";
    ended.end = "2026-03-02T00:00:00Z";
    const std::string silverChest =
        engine::Files::ReadAllText(std::string(QUADRELLE_SOURCE_ASSETS) + "/bundles/chests/chest_silver.svg");
    for (const game_test::ThemeRow& row : game_test::Themes) {
        SCOPED_TRACE(row.name);
        game_test::UseShippedLooks(store, row.mode);
        const std::string theme = row.name;
        struct Shown {
            const char* name;
            Definition definition;
        };
        for (const Shown& shown : std::vector<Shown>{
                 {"stage", ChestDef(R"({"Progress": 2, "Sp": 2, "Csm": 2, "Ftp": true})")},
                 {"coming_soon", announced},
                 {"ended", ended}}) {
            SCOPED_TRACE(shown.name);
            FreshStart();
            auto streak = Start({shown.definition});
            ASSERT_NE(streak, nullptr);
            // Straight into the popup: the shot wants this page, whatever the queue holds.
            popup->Initialize("LevelStreakEventPopupItem", "LevelStreakHelpedPopupItem", streak, false);
            popup->Show(false);
            Frames(5);
            LevelStreakEventPopupItem* page = StreakPage();
            ASSERT_NE(page, nullptr);
            Seconds(1);
            // No chest atlas in this scene: the picture the atlas would give.
            page->chest->chestImage->SetSprite(engine::render::Sprite::FromSvg("chest_silver", silverChest));
            page->UpdateState();
            Frames(2);
            {
                // The inner scope lets the bubble's picture below use the same name. The probed
                // point lies 400 pixels left of the middle and 560 above it, so the picture must
                // be large enough to hold it.
                const test_support::Shot shot("streak_" + std::string(shown.name) + "_" + theme);
                ASSERT_TRUE(shot.Ok());
                // The page's card, left of its title.
                EXPECT_TRUE(row.looks(shot.AtTop(shot.Width() / 2 - 400, shot.Height() / 2 - 560)));
            }
            // Wrapped in a string because comparing two character pointers would compare addresses
            // and not the text.
            if (std::string(shown.name) == "stage") {
                EXPECT_TRUE(page->active->ActiveInHierarchy());
                // The bubble is opened only after the plain stage has been photographed, so each
                // picture shows one state.
                Tap(page->chest->chestButton.Get());
                Frames(2);
                const test_support::Shot shot("streak_bubble_" + theme);
                ASSERT_TRUE(shot.Ok());
                EXPECT_TRUE(page->chest->rewards->ActiveInHierarchy());
            } else if (std::string(shown.name) == "coming_soon") {
                EXPECT_FALSE(page->active->ActiveSelf());
                EXPECT_EQ(page->comingSoon->timerText->GetText(), page->TimerText()) << "the page's timer, copied";
            } else {
                EXPECT_TRUE(page->IsEndPanelOpen());
                EXPECT_EQ(page->ended->timerText->GetText(), "Finished");
            }
            // The same popup is initialised again for the next entry, so it is closed and given a
            // second first.
            popup->Close();
            Seconds(1);
        }
    }
}

}  // namespace
}  // namespace events_testing
