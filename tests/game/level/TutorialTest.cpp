/*
 * Runs the level tutorial in a simulated scene, stepping time by hand and pressing real buttons
 * and tiles to see which stages begin, what they point at and how they end. Each test starts a
 * level, lets its stages wait or begin, then follows the item a stage points at until the ending
 * press. Three results are then compared: the stored key that marks a stage as seen, the shared
 * tutorial mode with its background, and the input locks. The stored keys outlive a reopened
 * level, so configuration and keys have to be set before the level that should react to them is
 * played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "game/config/RemoteConfig.h"
#include "game/level/HintPanel.h"
#include "game/store/StorePopup.h"
#include "tests/game/level/TutorialFixture.h"

namespace {

using game::InitialTutorialState;
using game::TutorialManager;
namespace keys = game::tutorial_keys;

class TutorialTest : public game_testing::TutorialFixture {};

// Follows one complete run: message, button, four tiles in order, submit, and then a second visit
// where the stored key keeps the stage out.
TEST_F(TutorialTest, TheWalkthroughLeadsThroughTheFirstGroupThenSubmit) {
    Play(1);
    auto* stage = Stage<InitialTutorialState>();
    ASSERT_NE(stage, nullptr);
    // The two waits straddle the half-second delay: 0.4 seconds is still before it, and 0.4 + 0.2
    // = 0.6 is past it. The input lock has to go at the same moment the message comes.
    Seconds(0.4);
    EXPECT_FALSE(Shown(stage->message)) << "the message waits half a second";
    EXPECT_TRUE(game::App::IsHeld("InitialTutorialState")) << "input is locked while it waits";
    EXPECT_TRUE(TutorialManager::IsActive());
    EXPECT_TRUE(BackgroundOn());
    EXPECT_NEAR(BackgroundAlpha(), 190.0f / 255.0f, 1e-3) << "dark behind the message";
    Seconds(0.2);
    EXPECT_TRUE(Shown(stage->message));
    EXPECT_FALSE(AnyLockHeld());

    Press(*stage->_tutorialButton);
    EXPECT_FALSE(Shown(stage->message));
    EXPECT_EQ(BackgroundAlpha(), 0.0f) << "clear, but still taking the taps meant for the board";
    EXPECT_TRUE(BackgroundOn());

    const std::vector<game::Word*> group = FirstGroup();
    ASSERT_EQ(group.size(), 4u);
    // This tile lies outside the group being taught. It is pressed before each expected tile, so
    // every step proves that a wrong tap is swallowed and does not move the stage on.
    game::Word* other = OfGroup(1).front();
    for (game::Word* tile : group) {
        // Each accepted press moves Item() to the next target, so this also fixes the order: the
        // stage must go through the tiles exactly as FirstGroup() lists them.
        ASSERT_EQ(stage->Item(), tile) << tile->word;
        EXPECT_EQ(tile->SortingOrder(), TutorialManager::HighlightSortingOrder);
        EXPECT_EQ(Tutorial()->fingerImage->GetGameObject().Parent(), &tile->GetGameObject());
        Press(*other);
        EXPECT_FALSE(other->IsSelected()) << "a tile not pointed at takes no tap";
        Press(*tile);
        EXPECT_TRUE(tile->IsSelected()) << tile->word;
    }
    ASSERT_EQ(stage->Item(), manager->_submitButton.Get());
    // The finger's position is read only after 0.7 seconds, which gives it time to settle on the
    // button; the 0.01 tolerance would not allow for a finger still on its way.
    Seconds(0.7);
    const engine::Vector3 finger = Tutorial()->fingerImage->LocalPosition();
    EXPECT_NEAR(finger.x, 87, 0.01) << "on submit";
    EXPECT_NEAR(finger.y, -87, 0.01);

    Press(*manager->_submitButton);
    // No time passes between the press and these checks, so the key, the mode, the background and
    // the locks must all be settled within the submit press itself.
    EXPECT_EQ(Key(keys::Initial), 1);
    EXPECT_FALSE(TutorialManager::IsActive());
    EXPECT_FALSE(BackgroundOn());
    EXPECT_FALSE(AnyLockHeld());
    EXPECT_TRUE(group.front()->IsLocked) << "the group was found";
    Seconds(2);
    Tap(OfGroup(1).front());
    EXPECT_TRUE(OfGroup(1).front()->IsSelected()) << "the level plays on";

    // The key is now 1, and reopening keeps it. The stage must then be gone from the list
    // altogether, not merely be waiting.
    Reopen(1);
    Seconds(1);
    EXPECT_EQ(Stage<InitialTutorialState>(), nullptr) << "a seen stage is dropped at start";
    EXPECT_TRUE(Begun().empty());
    EXPECT_FALSE(TutorialManager::IsActive());
}

// Parked out of sight the finger keeps still (a level waiting on the message draws nothing);
// pointing at a tile it pulses, and going home it stops at its own size.
TEST_F(TutorialTest, TheFingerPulsesOnlyWhilePointing) {
    Play(1);
    auto* stage = Stage<InitialTutorialState>();
    ASSERT_NE(stage, nullptr);
    engine::RectTransform& finger = *Tutorial()->fingerImage;
    // Steps frame by frame and returns the smallest and largest x scale seen. The extreme starting
    // values make the first frame replace both, so a finger that never changes gives two equal
    // numbers.
    auto scaleOver = [&](double seconds) {
        float low = 1e9f, high = -1e9f;
        for (double t = 0; t < seconds; t += engine::Engine::FrameInterval) {
            Frame();
            low = std::min(low, finger.LocalScale().x);
            high = std::max(high, finger.LocalScale().x);
        }
        return std::pair{low, high};
    };
    // One second covers both the half-second wait and the time after the message appears, so the
    // finger is watched in both states.
    auto [parkedLow, parkedHigh] = scaleOver(1.0);
    ASSERT_TRUE(Shown(stage->message));
    // Exact equality is meant here, since a parked finger's scale must not move at all. The
    // pointing check below allows 0.02 because frames only sample the pulse and can miss its very
    // ends.
    EXPECT_EQ(parkedLow, 1.0f);
    EXPECT_EQ(parkedHigh, 1.0f) << "parked, the finger does not pulse";

    Press(*stage->_tutorialButton);
    // The window has to be long enough for the pulse to reach both its smallest and its largest
    // size, or one of the two limits would not be seen.
    auto [pointingLow, pointingHigh] = scaleOver(1.2);
    EXPECT_NEAR(pointingLow, 1.0f, 0.02f);
    EXPECT_NEAR(pointingHigh, Tutorial()->scaleUpSize, 0.02f) << "pointing, it pulses to its full size";

    for (game::Word* tile : FirstGroup()) Press(*tile);
    Press(*manager->_submitButton);
    ASSERT_FALSE(TutorialManager::IsActive());
    auto [homeLow, homeHigh] = scaleOver(1.0);
    EXPECT_EQ(homeLow, 1.0f);
    EXPECT_EQ(homeHigh, 1.0f) << "home again, it stops";
}

TEST_F(TutorialTest, EachStageBeginsOnlyWhereItsConditionHolds) {
    struct Row {
        const char* name;
        int level;
        std::optional<int> storeLevel;  // the remote "store_tutorial_level"; none leaves it out
        std::vector<std::string> begun;
    };
    // The rows with three fields in braces vary the level and the remote store level. With 12
    // configured, level 12 begins the store stage and level 14 begins nothing, which shows that
    // the configured level replaces the default and is not added to it.
    const Row rows[] = {
        {"level 1", 1, {}, {"walkthrough"}},
        {"more groups than rows", 4, {}, {"drop"}},
        {"three rows over five groups", 30, {}, {"drop"}},
        {"every group on the board", 3, {}, {}},
        {"the store level, by default", 14, {}, {"store"}},
        {"the configured store level", 12, 12, {"store"}},
        {"the default store level once another is configured", 14, 12, {}},
        {"Hint unlocks", 5, {}, {"hint"}},
        {"Link unlocks", 10, {}, {"link"}},
        {"Skip unlocks", 13, {}, {"skip"}},
        {"any other level", 2, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one fixture, so each starts over first, and its configuration is in place
        // before the level is played.
        Again();
        auto config = std::make_shared<game::RemoteConfig::IntMap>();
        (*config)["hint_unlock_level"] = 5;
        // The entry is left out completely when the row has no value, because the default level
        // applies to a missing entry.
        if (row.storeLevel) (*config)["store_tutorial_level"] = *row.storeLevel;
        game::RemoteConfig::SetGameConfig(config);
        PlayWithBoosters(row.level);
        // The store stage has no message to wait for, so it is checked before any time passes. The
        // same row then goes through the checks after one second too, proving that it stays
        // active.
        if (row.begun == std::vector<std::string>{"store"}) {
            EXPECT_TRUE(TutorialManager::IsActive()) << "the coin button is pointed at at once";
            EXPECT_EQ(Begun(), row.begun);
            EXPECT_FALSE(AnyLockHeld()) << "without a message";
        }
        Seconds(1);
        EXPECT_EQ(Begun(), row.begun);
        // Mode and background must both match whether a stage began. For a row with no stage this
        // means that neither may be left on.
        EXPECT_EQ(TutorialManager::IsActive(), !row.begun.empty());
        EXPECT_EQ(BackgroundOn(), !row.begun.empty());
    }
}

TEST_F(TutorialTest, TheCoinButtonsTapEndsTheStoreStage) {
    Play(14);
    auto* stage = Stage<game::StoreTutorialStage>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(Tutorial()->fingerImage->GetGameObject().Parent(), &stage->_coinButton->GetGameObject());
    Seconds(1);
    // One press has two effects to check: the stage ends, and the button's ordinary action still
    // opens the store.
    Press(*stage->_coinButton);
    EXPECT_EQ(Key(keys::Store), 1);
    EXPECT_FALSE(TutorialManager::IsActive());
    EXPECT_FALSE(BackgroundOn());
    auto* store = engine->FindObjectOfType<game::StorePopup>(true);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Visible()) << "its own tap ran: the store opens";
}

TEST_F(TutorialTest, TheHintStageKeepsItsFreeUseThroughTheSelection) {
    const auto boosters = PlayWithBoosters(5);
    // The stock of 2 is there to be compared at the end: had the free use been charged, it would
    // read 1.
    user->SetHint(2);
    Seconds(1);
    auto* stage = Stage<game::HintButtonTutorialStage>();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(boosters.hint->IsFree());
    Press(*stage->_tutorialButton);
    game::Word* target = stage->TargetWord();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->word, "G0W1") << "the first word of the first catalogue group";
    EXPECT_EQ(target->SortingOrder(), TutorialManager::HighlightSortingOrder);
    // Selecting the target moves the finger on to the booster. The free use must survive this
    // step, because it is spent only by the booster press that follows.
    Press(*target);
    ASSERT_TRUE(target->IsSelected());
    EXPECT_TRUE(boosters.hint->IsFree()) << "a selection does not take the tutorial's free use away";
    EXPECT_EQ(Tutorial()->fingerImage->GetGameObject().Parent(), &boosters.hint->GetGameObject());

    Press(*boosters.hint);
    ASSERT_NE(manager->OpenHintPanel(), nullptr) << "the topic is shown";
    EXPECT_EQ(user->Hint(), 2) << "nothing is charged";
    EXPECT_FALSE(boosters.hint->IsFree());
    EXPECT_EQ(Key(keys::Hint), 1);
    EXPECT_FALSE(TutorialManager::IsActive());
}

TEST_F(TutorialTest, TheLinkStageGivesOneFreeUseAndComesBackIfLeftBeforeIt) {
    auto boosters = PlayWithBoosters(10);
    user->SetConnect(3);
    Seconds(1);
    Reopen(10);
    EXPECT_EQ(Key(keys::Link), 0) << "left before the use";
    // The reopened level gets its boosters added again, and the old button pointers are replaced
    // before anything is pressed through them.
    boosters = AddBoosters();
    Seconds(1);
    auto* stage = Stage<game::ConnectionButtonTutorialStage>();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(Begun(), std::vector<std::string>{"link"}) << "the stage returns";

    Press(*stage->_tutorialButton);
    game::Word* target = stage->TargetWord();
    Press(*target);
    Press(*boosters.link);
    // The target itself is left out of the search, so only another tile with the same groupIndex
    // can satisfy the check.
    const auto outlined = Outlined();
    EXPECT_TRUE(std::any_of(outlined.begin(), outlined.end(), [&](game::Word* tile) {
        return tile != target && tile->groupIndex == target->groupIndex;
    })) << "a group-mate lights up";
    EXPECT_EQ(user->Connect(), 3) << "the stock is unchanged";
    EXPECT_FALSE(boosters.link->IsFree());
    EXPECT_EQ(Key(keys::Link), 1);
    EXPECT_FALSE(TutorialManager::IsActive());
}

TEST_F(TutorialTest, ARestoredLevelOneShowsTheWalkthroughOnlyOnTappableTiles) {
    // First group found before leaving: the walkthrough has nothing to point at.
    store->Device().SetInt(keys::Initial, 1);
    // The key is set to 1 while the board is prepared, which keeps the walkthrough from taking
    // these taps. It is deleted before reopening, so that only the restored board decides whether
    // the stage runs.
    Play(1);
    for (game::Word* tile : FirstGroup()) Tap(tile);
    manager->SubmitButtonClick();
    Seconds(2);
    store->Device().DeleteKey(keys::Initial);
    Reopen(1);
    // Without this check a fresh board could slip through, and the results below would say nothing
    // about restored tiles.
    ASSERT_TRUE(manager->loadedFromSave);
    Seconds(1);
    EXPECT_TRUE(Begun().empty());
    EXPECT_FALSE(TutorialManager::IsActive());
    EXPECT_FALSE(AnyLockHeld());
    EXPECT_FALSE(BackgroundOn());
    // A stage that found nothing to point at does not count as seen, so its key stays 0.
    EXPECT_EQ(Key(keys::Initial), 0);

    // Only a mistake before leaving: the walkthrough runs on the restored tiles.
    Again();
    store->Device().SetInt(keys::Initial, 1);
    Play(1);
    // Two words from each of two groups make a submission that cannot be a group: 2 + 2 instead of
    // 4 of one.
    Tap(OfGroup(1)[0]);
    Tap(OfGroup(1)[1]);
    Tap(OfGroup(2)[0]);
    Tap(OfGroup(2)[1]);
    manager->SubmitButtonClick();
    Seconds(1);
    store->Device().DeleteKey(keys::Initial);
    Reopen(1);
    ASSERT_TRUE(manager->loadedFromSave);
    Seconds(1);
    auto* stage = Stage<InitialTutorialState>();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(Begun(), std::vector<std::string>{"walkthrough"});
    Press(*stage->_tutorialButton);
    for (int step = 0; step < 4; ++step) {
        // The tile is taken from the stage instead of a fixed list, as what matters is that each
        // target can be tapped. The cast gives null if the stage reaches the submit button before
        // four tiles are done.
        auto* tile = dynamic_cast<game::Word*>(stage->Item());
        ASSERT_NE(tile, nullptr) << step;
        EXPECT_TRUE(tile->IsOnScreen && !tile->IsLocked) << tile->word;
        Press(*tile);
        EXPECT_TRUE(tile->IsSelected()) << tile->word;
    }
    Press(*manager->_submitButton);
    EXPECT_EQ(Key(keys::Initial), 1);
}

TEST_F(TutorialTest, TheSkipStageNeedsAWholeGroupOnTheBoard) {
    // Three rows, no group whole: two words of each of six groups.
    AddLevel(13, {"g0", "g1", "g2", "g3", "g4", "g5"}, 3, 0);
    // Six groups on three rows would also meet the condition of the drop stage, so that one is
    // marked as seen. An empty list of begun stages then speaks for the skip stage alone.
    store->Device().SetInt(keys::Drop, 1);
    const auto silent = PlayWithBoosters(13);
    Seconds(1);
    EXPECT_TRUE(Begun().empty());
    EXPECT_FALSE(TutorialManager::IsActive());
    EXPECT_FALSE(AnyLockHeld());
    // The silent stage neither marks itself as seen nor hands out its free use, so nothing is lost
    // for a later level.
    EXPECT_EQ(Key(keys::Pass), 0);
    EXPECT_FALSE(silent.pass->IsFree());

    Again();
    const auto boosters = PlayWithBoosters(13);
    user->SetPass(1);
    Seconds(1);
    auto* stage = Stage<game::PassBoosterButtonTutorialStage>();
    ASSERT_NE(stage, nullptr);
    Press(*stage->_tutorialButton);
    EXPECT_EQ(boosters.pass->SortingOrder(), TutorialManager::HighlightSortingOrder);
    Press(*boosters.pass);
    // The booster's work takes time, so four seconds pass before the result is read. Four locked
    // words are exactly one group, and the stock of 1 shows that the use was free.
    Seconds(4);
    EXPECT_EQ(manager->GetLockedWords().size(), 4u) << "a group was found";
    EXPECT_EQ(user->Pass(), 1);
    EXPECT_EQ(Key(keys::Pass), 1);
    EXPECT_FALSE(TutorialManager::IsActive());
    EXPECT_FALSE(AnyLockHeld());
}

TEST_F(TutorialTest, TwoStagesTogetherEndOneAfterTheOther) {
    auto config = std::make_shared<game::RemoteConfig::IntMap>();
    (*config)["store_tutorial_level"] = 1;
    game::RemoteConfig::SetGameConfig(config);
    Play(1);
    Seconds(1);
    ASSERT_EQ(Begun(), (std::vector<std::string>{"walkthrough", "store"}));
    auto* walkthrough = Stage<InitialTutorialState>();
    Press(*Stage<game::StoreTutorialStage>()->_coinButton);
    EXPECT_EQ(Key(keys::Store), 1);
    EXPECT_FALSE(TutorialManager::IsActive()) << "the first to end stops the tutorial mode";
    EXPECT_FALSE(BackgroundOn());
    // Comparing the pointer shows that the same stage object carries on, not a new one. Its key is
    // still 0, because ending one stage must not mark the other.
    ASSERT_EQ(Stage<InitialTutorialState>(), walkthrough) << "the other goes on";
    EXPECT_EQ(Key(keys::Initial), 0);
    // The coin button opened the store over the board: the player closes it and goes on.
    auto* store = engine->FindObjectOfType<game::StorePopup>(true);
    ASSERT_NE(store, nullptr);
    store->Hide(true);
    Seconds(1);

    Press(*walkthrough->_tutorialButton);
    // Item() is asked again on every pass, since each press moves the stage to its next target.
    for (int step = 0; step < 4; ++step) Press(*walkthrough->Item());
    Press(*manager->_submitButton);
    EXPECT_EQ(Key(keys::Initial), 1);
    for (game::TutorialStage* left : Tutorial()->Stages()) {
        // typeid on the dereferenced pointer gives the stage's actual type, so this fails if
        // either finished stage is still in the list.
        EXPECT_NE(typeid(*left), typeid(InitialTutorialState));
        EXPECT_NE(typeid(*left), typeid(game::StoreTutorialStage));
    }
}

TEST_F(TutorialTest, LeavingMidStageLeavesNoTutorialModeAndNoLock) {
    Play(1);
    // At 0.2 seconds the message has not come yet, so the input lock is still held when the
    // tutorial is destroyed. That is the case where a lock could outlive its owner.
    Seconds(0.2);
    ASSERT_TRUE(game::App::IsHeld("InitialTutorialState"));
    // The tutorial goes while the message still waits; the level stays.
    engine::Destroy(&Tutorial()->GetGameObject());
    Frame();
    EXPECT_FALSE(TutorialManager::IsActive());
    EXPECT_FALSE(AnyLockHeld());
    // One more second runs past the moment the message was due, so a leftover timer would have had
    // its chance before the tap is tried.
    Seconds(1);
    Tap(OfGroup(1).front());
    EXPECT_TRUE(OfGroup(1).front()->IsSelected());

    Reopen(2);
    Seconds(1);
    EXPECT_FALSE(TutorialManager::IsActive());
    EXPECT_FALSE(AnyLockHeld());
    // The walkthrough was never completed, so it must not be stored as seen.
    EXPECT_EQ(Key(keys::Initial), 0);
}

TEST_F(TutorialTest, BadSceneDataLeavesTheStageSilentAndTheLevelPlaying) {
    struct Row {
        const char* name;
        int level;
        void (*spoil)(game::TutorialManager&);
        const char* log;  // the one line that says why; none when the stage runs anyway
        bool runs;
    };
    // The first four rows break something a stage cannot do without, and it stays silent. The last
    // removes only the finger: the problem is logged, yet the stage still runs and highlights its
    // items.
    const Row rows[] = {
        {"an empty key", 1,
         [](game::TutorialManager& t) { t.GetGameObject().GetComponentInChildren<InitialTutorialState>()->_key = ""; },
         "InitialTutorialState on LevelScreen/Tutorial/Walkthrough stays silent: it has no key", false},
        {"no message", 1,
         [](game::TutorialManager& t) {
             t.GetGameObject().GetComponentInChildren<InitialTutorialState>()->message.Reset();
         },
         "InitialTutorialState on LevelScreen/Tutorial/Walkthrough stays silent: its message", false},
        {"no booster button", 5,
         [](game::TutorialManager& t) {
             t.GetGameObject().GetComponentInChildren<game::HintButtonTutorialStage>()->_boosterButton.Reset();
         },
         "HintButtonTutorialStage on LevelScreen/Tutorial/HintStage stays silent: its booster button", false},
        {"no coin button", 14,
         [](game::TutorialManager& t) {
             t.GetGameObject().GetComponentInChildren<game::StoreTutorialStage>()->_coinButton.Reset();
         },
         "StoreTutorialStage on LevelScreen/Tutorial/Store stays silent: its coin button", false},
        {"no finger", 1, [](game::TutorialManager& t) { t.fingerImage.Reset(); },
         "TutorialManager: the scene gave no finger", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Again();
        // The scene is built first and spoiled before the test runs a frame, so the stage meets
        // the bad data when it starts and not halfway through.
        Build(row.level);
        row.spoil(*Tutorial());
        Frame();
        Seconds(1);
        // Exactly one matching line is expected after a full second of frames, so the problem must
        // be neither passed over nor repeated every frame.
        EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                                [&](const auto& line) { return line.message.find(row.log) != std::string::npos; }),
                  1);
        EXPECT_EQ(TutorialManager::IsActive(), row.runs);
        if (row.runs) {
            auto* stage = Stage<InitialTutorialState>();
            Press(*stage->_tutorialButton);
            ASSERT_NE(stage->Item(), nullptr);
            EXPECT_EQ(stage->Item()->SortingOrder(), TutorialManager::HighlightSortingOrder);
            continue;
        }
        // A silent stage must leave nothing behind: with no lock held and no background up, an
        // ordinary tap still selects a tile.
        EXPECT_FALSE(AnyLockHeld());
        EXPECT_FALSE(BackgroundOn());
        Tap(OfGroup(1).front());
        EXPECT_TRUE(OfGroup(1).front()->IsSelected()) << "the level plays on";
    }
}

}  // namespace
