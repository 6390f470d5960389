/*
 * Checks how the event manager turns scheduled definitions into events with menu buttons, and what
 * it does with their saved states. Most tests choose a kind, schedule definitions, initialize the
 * manager and inspect its entries. Some then move the clock and call the tick by hand, others
 * replace the menu or hook up a level whose signals the manager passes on to its events. The kind
 * is set before scheduling, so that the events are made by the test's own factory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/tasks/Task.h"
#include "game/events/EventButton.h"
#include "game/events/EventManager.h"
#include "game/events/EventStatisticData.h"
#include "game/events/EventVisualData.h"
#include "game/events/EventsShowData.h"
#include "game/events/GameEventDataManager.h"
#include "game/events/ILoseableRewardHolder.h"
#include "game/level/KeepPlayingPopup.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/level/QuitLevelPopup.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/LosingRewardItem.h"
#include "game/rewards/Reward.h"
#include "game/rewards/RewardComponent.h"
#include "game/scenes/EventTemplates.h"
#include "game/scenes/LevelPopups.h"
#include "game/scenes/RewardTemplates.h"
#include "game/services/resources/ResourcesManager.h"
#include "tests/game/events/EventManagerFixture.h"

namespace events_testing {
namespace {

using game::EventManager;
using game::GameEventState;

// A kind that follows levels and owes what a test gives it while one runs.
class HolderEvent : public TestEvent, public game::ILoseableRewardHolder {
public:
    // The lists are plain fields handed out as copies, so a test can change what the event owes at
    // any moment and the next call shows it.
    std::vector<std::shared_ptr<game::Reward>> GetLoseableRewards() override { return loseable; }
    std::vector<std::shared_ptr<game::Reward>> GetGainedRewards() override { return gained; }
    // Only the rewards at stake are dropped; the gained ones stay.
    void ClearLoseableRewards() override { loseable.clear(); }
    void OnLevelSucceded() override { ++wins; }
    void OnLevelQuit() override { ++quits; }

    std::vector<std::shared_ptr<game::Reward>> loseable;
    std::vector<std::shared_ptr<game::Reward>> gained;
    int wins = 0;
    int quits = 0;
};

// A reward of the word-points kind, which has a level-end view and a losing row.
class TokenReward : public game::Reward {
public:
    game::RewardType Type() const override { return game::RewardType::WordPointReward; }
    void SendAnalytics() override {}
};

class EventManagerTest : public EventManagerFixture {};

TEST_F(EventManagerTest, CreationFollowsThePeriodAndTheSavedState) {
    struct Row {
        const char* name;
        const char* start;
        const char* end;
        const char* state;  // the run's state; "" for a fresh one
        // Separates the first two rows: an event that has not started gets a real button only if
        // its kind has a page to announce it.
        bool news;
        bool created;
        bool realButton;
        bool running;
        int began;
        // Whether the saved state is still there after Initialize.
        bool storedAfter;
    };
    // The clock stands near noon on 2026-03-05, as the countdown in the next test shows. So "soon"
    // is about a day and a half ahead and "ended" about three and a half days back.
    const char* past = "2026-02-01T00:00:00Z";
    const char* soon = "2026-03-07T00:00:00Z";
    const char* later = "2026-03-20T00:00:00Z";
    const char* ended = "2026-03-02T00:00:00Z";
    // Rws holds one mark per reward, 0 for owed and 1 for claimed. After the end, the rows with S
    // 2 or 3 get no event and lose their saved state, while those with S 1 still get one. With [0]
    // that event even runs, so the player can collect; with [1] it is shown but does not begin.
    for (const Row& row : std::vector<Row>{
             {"announced without a page", soon, later, "", false, true, false, false, 0, true},
             {"announced with a page", soon, later, "", true, true, true, false, 0, true},
             {"running", past, later, "", false, true, true, true, 1, true},
             {"running, completed and claimed", past, later, R"({"Progress": 0, "Rws": [1], "S": 1})", false,
              true, true, false, 0, true},
             {"ended, never started", past, ended, R"({"Progress": 0, "S": 3})", false, false, false, false,
              0, false},
             {"ended run", past, ended, R"({"Progress": 0, "S": 2})", false, false, false, false, 0, false},
             {"ended with rewards owed", past, ended, R"({"Progress": 0, "Rws": [0], "S": 1})", false, true,
              true, true, 1, true},
             {"ended, all claimed", past, ended, R"({"Progress": 0, "Rws": [1], "S": 1})", false, true, true,
              false, 0, true},
         }) {
        SCOPED_TRACE(row.name);
        FreshStart();
        // The reader set by UseKind outlives this pass of the loop, so the lambda takes a copy of
        // the flag and not a reference to the row.
        const bool news = row.news;
        UseKind([news] {
            auto made = std::make_unique<TestEvent>();
            made->newsPopup = news;
            return made;
        });
        Definition d = Look("test");
        if (*row.state) d.state = row.state;
        d.start = row.start;
        d.end = row.end;
        Schedule({d});
        Initialize();
        ASSERT_TRUE(manager->IsInitialized());
        auto gameEvent = Event();
        EXPECT_EQ(gameEvent != nullptr, row.created);
        EXPECT_EQ(Stored().has_value(), row.storedAfter);
        if (gameEvent) {
            const EventManager::EventData* entry = manager->Find("E");
            EXPECT_EQ(entry->RealButton.Get() != nullptr, row.realButton);
            // Every created event has something behind Button(), even where RealButton is null, so
            // code that uses it needs no case for a missing button.
            EXPECT_EQ(entry->Button() != nullptr, true);
            EXPECT_EQ(gameEvent->IsRunning(), row.running);
            EXPECT_EQ(gameEvent->began, row.began);
        }
        EXPECT_EQ(Buttons(), row.realButton ? 1 : 0);
        // FreshStart replaces the manager but not the button place. The button is therefore taken
        // away here, and the frame lets the removal take effect before the next row counts
        // buttons.
        manager->RemoveEvent("E");
        Frame();
    }
}

TEST_F(EventManagerTest, TheTickBeginsAndEndsEventsAndCountsDown) {
    UseKind([] {
        auto made = std::make_unique<TestEvent>();
        // Without an announcement page the waiting event would have no real button, and so no
        // timer text to read.
        made->newsPopup = true;
        return made;
    });
    Definition d = Look("test");
    // The event starts about ten seconds after the fixture's clock and lasts 50 seconds.
    d.start = "2026-03-05T12:00:10Z";
    d.end = "2026-03-05T12:01:00Z";
    Schedule({d});
    Initialize();
    auto gameEvent = Event();
    ASSERT_NE(gameEvent, nullptr);
    EXPECT_EQ(gameEvent->State(), GameEventState::Wait);
    game::EventButton* button = manager->Find("E")->RealButton.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->timer);
    const std::string toStart = button->timer->GetText();
    // Initialize has stepped frames before this text is read, so one second may already be gone.
    // The later check follows SetNow directly and expects an exact text: 12:00:20 to 12:01:00 is
    // 40s.
    EXPECT_TRUE(toStart == "10s" || toStart == "09s") << toStart << ": counting down to the start";

    manager->OnUpdated();
    EXPECT_FALSE(gameEvent->IsRunning()) << "still announced";
    // Ten seconds past the start: a tick does not have to hit the starting moment to begin the
    // event.
    SetNow(engine::DateTime(2026, 3, 5, 12, 0, 20, engine::DateTimeKind::Utc));
    manager->OnUpdated();
    EXPECT_TRUE(gameEvent->IsRunning());
    EXPECT_EQ(gameEvent->began, 1);
    EXPECT_EQ(button->timer->GetText(), "40s") << "now counting down to the end";

    // The clock stands exactly on the end time, so that moment already counts as over.
    SetNow(engine::DateTime(2026, 3, 5, 12, 1, 0, engine::DateTimeKind::Utc));
    manager->OnUpdated();
    EXPECT_FALSE(gameEvent->IsRunning()) << "nothing owed, so it ends on the first tick past its end";
    EXPECT_EQ(gameEvent->State(), GameEventState::End);
    EXPECT_EQ(gameEvent->ended, 1);
    manager->OnUpdated();
    EXPECT_EQ(gameEvent->ended, 1) << "a stopped event is not ended again";
}

TEST_F(EventManagerTest, RemovingAnEventTakesItsButtonAndStopsIt) {
    Schedule({Look("test")});
    Initialize();
    // This shared pointer keeps the event alive once the manager has dropped its entry, so its
    // state can still be read below.
    auto gameEvent = Event();
    ASSERT_NE(gameEvent, nullptr);
    ASSERT_TRUE(gameEvent->IsRunning());
    manager->RemoveEvent("E");
    Frame();
    EXPECT_EQ(manager->Find("E"), nullptr);
    EXPECT_TRUE(manager->EventDatas().empty());
    EXPECT_FALSE(gameEvent->IsRunning());
    EXPECT_EQ(gameEvent->VisualData(), nullptr);
    EXPECT_EQ(Buttons(), 0);
    EXPECT_TRUE(Stored().has_value()) << "deleted at the next start of the app";
    manager->OnUpdated();
    EXPECT_FALSE(gameEvent->IsRunning()) << "the tick no longer reaches it";
    // Removing a name that has no entry any more has to be harmless.
    manager->RemoveEvent("E");
}

TEST_F(EventManagerTest, ALaterMenuGetsTheButtonsWithoutCreatingAgain) {
    // Counts the factory's calls, which shows whether an event was created anew or kept.
    int made = 0;
    UseKind([&made] {
        ++made;
        return std::make_unique<TestEvent>();
    });
    Schedule({Look("test")});
    Initialize();
    EXPECT_EQ(made, 1);
    // The menu is left: its button goes with it.
    engine::Destroy(place);
    Frame();
    place = engine::GameObject::Create("EventButtons", canvas);
    int raised = 0;
    // Subscribed after the first initialization, so the count covers the second one alone. The
    // signal is raised again even though no event is created.
    manager->Initialized.Subscribe([&raised](EventManager&) { ++raised; });
    Initialize();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Buttons(), 1);
    game::EventButton* button = manager->Find("E")->RealButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetGameObject().Parent(), place) << "under the new menu's place";
}

TEST_F(EventManagerTest, AMenuStartedDuringTheFirstCreationGetsTheButtons) {
    int made = 0;
    UseKind([&made] {
        ++made;
        return std::make_unique<TestEvent>();
    });
    Schedule({Look("test"), Look("test", Definition{.name = "F"})});
    // The task is kept instead of run to its end, so the test can step in while the events are
    // being created.
    engine::Task<> first = manager->Initialize({engine::Ref<engine::GameObject>(place)});
    Frame();
    ASSERT_FALSE(first.IsDone()) << "the looks are still loading";
    // Menu, level and back to a new menu while the first creation runs.
    engine::Destroy(place);
    place = engine::GameObject::Create("EventButtons", canvas);
    // This call completes while the first is still creating events, which is why the manager does
    // not count as initialized after it. What it must leave behind is the new button place,
    // because the old one is destroyed.
    Initialize();
    EXPECT_FALSE(manager->IsInitialized());
    // Only the end of the first call makes the manager initialized. Both events then have their
    // buttons under the place given last, not the one this task was started with.
    Run(std::move(first));
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(made, 2) << "each event created once";
    EXPECT_EQ(manager->EventDatas().size(), 2u);
    EXPECT_EQ(Buttons(), 2) << "both buttons under the newest menu";
}

TEST_F(EventManagerTest, TheLevelsEventsReachOnlyEventsThatFollowTheLevel) {
    UseKind([] { return std::make_unique<HolderEvent>(); });
    Schedule({Look("test"), Look("test", Definition{.name = "F"})});
    Initialize();
    auto e = Event<HolderEvent>("E");
    auto f = Event<HolderEvent>("F");
    ASSERT_TRUE(e && f);
    // Two objects of the same class: shared pointers compare by address, so the checks below can
    // tell whose reward came back.
    auto coin = std::make_shared<game::CoinReward>();
    auto hint = std::make_shared<game::CoinReward>();
    e->loseable = {coin};
    f->loseable = {hint};
    f->gained = {coin};

    engine::GameObject* levelObject = engine::GameObject::Create("Level");
    levelObject->SetActive(false);  // its own set-up is not under test
    auto* level = levelObject->AddComponent<game::LevelManager>();

    // The flag is set before the manager is hooked to the level, here and in the second half.
    level->isDailyGame = true;
    manager->SetLevelManagerEvents(*level);
    EXPECT_TRUE(manager->EligibleEvents().empty()) << "this kind stays out of daily puzzles";
    EXPECT_TRUE(manager->GetLoseableRewards().empty());
    level->LevelSucceded.Raise();
    EXPECT_EQ(e->wins, 0);
    // Unhooked before the level is hooked again, so that one win is counted once.
    manager->RemoveLevelManagerEvents(*level);

    level->isDailyGame = false;
    manager->SetLevelManagerEvents(*level);
    EXPECT_EQ(manager->EligibleEvents().size(), 2u);
    // The lists are joined in the order of the events, E before F. Only F has gained anything, so
    // the next list holds the coin alone.
    EXPECT_EQ(manager->GetLoseableRewards(), (std::vector<std::shared_ptr<game::Reward>>{coin, hint}));
    EXPECT_EQ(manager->GetGainedRewards(), (std::vector<std::shared_ptr<game::Reward>>{coin}));
    level->LevelSucceded.Raise();
    level->LevelQuit.Raise();
    EXPECT_EQ(e->wins, 1);
    EXPECT_EQ(f->quits, 1);

    manager->RemoveLevelManagerEvents(*level);
    // Both events still hold their rewards, but without a hooked level the manager reports none of
    // them.
    EXPECT_TRUE(manager->GetLoseableRewards().empty());
    level->LevelSucceded.Raise();
    EXPECT_EQ(e->wins, 1) << "unhooked";
}

TEST_F(EventManagerTest, TheLevelEndPopupsShowWhatTheEventsHold) {
    UseKind([] { return std::make_unique<HolderEvent>(); });
    Schedule({Look("test")});
    Initialize();
    auto holder = Event<HolderEvent>();
    ASSERT_NE(holder, nullptr);
    // One token at stake and one gained, so each popup below should show exactly one entry: the
    // losing popups from the first list, the success popup from the second.
    holder->loseable = {std::make_shared<TokenReward>()};
    holder->gained = {std::make_shared<TokenReward>()};
    engine::GameObject* levelObject = engine::GameObject::Create("Level");
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<game::LevelManager>();
    // Hooked before any popup is shown, because the manager reports rewards at stake only while it
    // has a level.
    manager->SetLevelManagerEvents(*level);

    game::RegisterRewardTemplates();
    Manager();
    engine::GameObject* popups = engine::GameObject::Create("Popups", canvas);
    popups->Transform().Stretch();
    const auto losingRows = [](engine::GameObject& popup) {
        return popup.GetComponentsInChildren<game::LosingRewardItem>(true).size();
    };
    // Steps a frame before and after Show, so the popup has been through a frame when it is shown
    // and its rows are counted only after another. The popup's object is returned to be passed
    // straight to losingRows.
    const auto show = [this](auto* popup) {
        Frame();
        popup->Show(false);
        Frame();
        return &popup->GetGameObject();
    };
    EXPECT_EQ(losingRows(*show(game::BuildKeepPlayingPopup(popups))), 1u);
    EXPECT_EQ(losingRows(*show(game::BuildQuitLevelPopup(popups))), 1u);
    EXPECT_EQ(losingRows(*show(game::BuildLevelFailedPopup(popups))), 1u);
    auto* succeeded = game::BuildLevelSucceedPopup(popups);
    // An empty callback, since the presentation of chapter rewards is not checked here.
    succeeded->showChapterRewards = [](const game::LevelSucceedPopup::RewardList&, const std::string&) {};
    show(succeeded);
    EXPECT_EQ(succeeded->_rewardsContainer->GetComponentsInChildren<game::RewardComponent>().size(), 1u);

    // The holder still owes its token, so the missing row in a newly built popup can only come
    // from the unhooked level.
    manager->RemoveLevelManagerEvents(*level);
    EXPECT_EQ(losingRows(*show(game::BuildQuitLevelPopup(popups))), 0u) << "no level, nothing at stake";
}

TEST_F(EventManagerTest, AnEventReachedByAWonLevelIsCreated) {
    Definition high = Look("test", Definition{.name = "High", .startLevel = 5});
    Definition stale = Look("test", Definition{.name = "Stale", .startLevel = 5});
    // Written before Schedule, so Stale already has a run on record although its start level has
    // not been reached.
    Store("Stale", R"({"Progress": 0, "S": 1, ")" + Id() + R"(": "run-1"})");
    Schedule({high, stale});
    Initialize();
    // Both wait by name only: they are listed in the order scheduled and have no entry yet.
    EXPECT_EQ(manager->NotAvailableEvents(), (std::vector<std::string>{"High", "Stale"}));
    EXPECT_TRUE(manager->EventDatas().empty());

    engine::GameObject* levelObject = engine::GameObject::Create("Level");
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<game::LevelManager>();
    manager->SetLevelManagerEvents(*level);
    // A won level makes the manager look at the waiting events again, but the player is still on
    // level 1 and both need 5.
    level->LevelSucceded.Raise();
    EXPECT_EQ(manager->NotAvailableEvents().size(), 2u) << "level 1 still below";

    // Level 5 equals startLevel 5, so reaching the number is enough.
    game::User::SetLevel(5);
    level->LevelSucceded.Raise();
    // Creation goes on over several frames after the signal, as the looks have to load.
    Frames(30);
    EXPECT_TRUE(manager->NotAvailableEvents().empty());
    EXPECT_NE(manager->Find("High"), nullptr);
    // Both names leave the waiting list, but only High becomes an event. Stale is dropped together
    // with its saved state.
    EXPECT_EQ(manager->Find("Stale"), nullptr);
    EXPECT_FALSE(Stored("Stale").has_value()) << "a run already begun before its level was reached";
    manager->RemoveLevelManagerEvents(*level);
}

// Each row breaks creation at a different point: finding the look, its type, the button place, the
// content of the saved state and its syntax. The outcome is the same for all: initialization
// completes, one line is logged, and neither an entry nor a button appears.
TEST_F(EventManagerTest, EventsThatCannotBeCreatedGetNoEntryAndKeepTheirState) {
    struct Row {
        const char* name;
        Definition definition;
        const char* log;
        const char* savedText = nullptr;  // a saved state written before the launch
    };
    Definition outside = Look("test");
    // The menu has a single place, so index 3 points past it. The JSON is written out whole
    // because Look has no parameter for the place.
    outside.eventData = R"({"type": 0, "As": "test", "Pl": 3})";
    Definition noProgress = Look("test");
    noProgress.state = R"({"S": 1})";
    for (const Row& row : std::vector<Row>{
             {"a look outside the table", Look("missing"), "has no look \"missing\""},
             {"a look of another kind", Look("offer"), "its look is no event look"},
             {"a place the menu lacks", outside, "the button place 3 is not in the menu"},
             {"a saved state without progress", noProgress, "has no \"Progress\""},
             {"a saved state that is no JSON", Look("test"), "cannot be read", "{\"Progress\": 1"},
         }) {
        SCOPED_TRACE(row.name);
        FreshStart();
        // Cleared for each row, as the checks below count exact numbers of lines.
        logs.clear();
        if (row.savedText) {
            framework::JsonEditableData table;
            // The broken text goes in as a string value, so the table around it stays valid JSON
            // and only E's own state is unreadable.
            table.AddObject("Items", framework::JsonEditableData().AddString("E", row.savedText));
            framework::CacheSystem::Save<game::PlayerEventsData>(table.JSON());
            framework::CacheSystem::Reset();
        }
        Schedule({row.definition});
        Initialize();
        EXPECT_TRUE(manager->IsInitialized());
        EXPECT_EQ(manager->Find("E"), nullptr);
        // Read as raw text, because one row's state cannot be parsed and still has to come back
        // unchanged.
        const std::string* kept = framework::CacheSystem::Read<game::PlayerEventsData>()->GetText("E");
        ASSERT_NE(kept, nullptr) << "only a missing event object or an ended period deletes it";
        if (row.savedText) EXPECT_EQ(*kept, row.savedText);
        EXPECT_EQ(CountLogged(row.log), 1);
        if (row.savedText) EXPECT_EQ(CountLogged("is not created"), 0) << "the store's line is the one line";
        EXPECT_EQ(Buttons(), 0);
    }
}

TEST_F(EventManagerTest, AKindNotBuiltKeepsItsStateAndAnUnknownOneLosesIt) {
    Definition notBuilt = Look("test", Definition{.name = "Later"});
    // Type 3 is known but has no class yet, while 42 below is no known type at all. Only the
    // second loses its saved state.
    notBuilt.eventData = R"({"type": 3, "As": "test"})";
    Definition unknown = Look("test", Definition{.name = "Odd"});
    unknown.eventData = R"({"type": 42, "As": "test"})";
    // The ordinary third event shows that the two failures do not stop the others from being
    // created.
    Schedule({notBuilt, unknown, Look("test")});
    // Both states exist before the manager runs, so their different fates below are its doing.
    ASSERT_TRUE(Stored("Later") && Stored("Odd"));
    Initialize();
    EXPECT_EQ(manager->EventDatas().size(), 1u);
    EXPECT_NE(manager->Find("E"), nullptr);
    EXPECT_TRUE(Stored("Later").has_value()) << "kept for the version that builds the kind";
    EXPECT_FALSE(Stored("Odd").has_value());
}

TEST_F(EventManagerTest, ALookWithoutAButtonTemplateGetsAStandIn) {
    Schedule({Look("plain")});
    Initialize();
    const EventManager::EventData* entry = manager->Find("E");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->RealButton.Get(), nullptr);
    ASSERT_NE(entry->Button(), nullptr);
    EXPECT_EQ(entry->Button()->Transform(), nullptr);
    // Comes from plain.json, which names an item but no button.
    EXPECT_EQ(entry->Visual->item, "TestItem");
    EXPECT_TRUE(Event()->IsRunning());
}

}  // namespace
}  // namespace events_testing
