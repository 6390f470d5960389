/*
 * Checks how event pages travel through layer zero of the command queue. The manager queues a page
 * step per event, the running step shows its page in the shared popup, and the step ends when the
 * popup has hidden or, for a claim, when the collection completes. Tests set a schedule before
 * Initialize, let frames pass so that steps can run, tap or raise the page's events, and then
 * compare the queue, the popup and the manager's entries. A restart of the app is imitated by
 * clearing what is held in memory and making a new manager over the same store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/events/GameEvent.h"
#include "game/events/commands/GameEventQueueCommand.h"
#include "game/events/ui/BaseEventHelpedPopupItem.h"
#include "game/events/ui/BaseEventPopupItem.h"
#include "game/events/ui/EventPopup.h"
#include "game/level/LevelManager.h"
#include "game/queue/QueueCommandExecutor.h"
#include "tests/game/events/EventPagesFixture.h"

namespace events_testing {
namespace {

using game::GameEventQueueCommand;
using game::QueueCommandExecutor;

// A step of another kind; it stays until the test ends it.
class OtherStep : public game::QueueCommand {
public:
    // The 0 puts the step on the same layer as the event pages, where Layer0 finds it.
    OtherStep() : QueueCommand(0) {}
    // Counts the OnDestructed calls, so a test can tell that a dropped step was torn down exactly
    // once.
    int destructed = 0;

protected:
    // Beginning does nothing and completes nothing, so a step of this kind holds up whatever
    // stands behind it.
    void OnBegin() override {}
    void OnEnd() override {}
    void OnDestructed() override { ++destructed; }
};

class EventPagesTest : public EventPagesFixture {
protected:
    // One running event on the test look, created by the menu's first start.
    void StartRunning(Definition d = Look("test")) {
        // The schedule has to be there before Initialize, which queues the automatic page; the 30
        // frames then let the step begin and the popup come up.
        Schedule({d});
        Initialize();
        Frames(30);
    }
    // Gives null both for an index past the end and for a step of another kind, so a test asserts
    // on it before using a step it isn't sure of.
    std::shared_ptr<GameEventQueueCommand> PageStep(std::size_t i) const {
        auto items = Layer0();
        return i < items.size() ? std::dynamic_pointer_cast<GameEventQueueCommand>(items[i]) : nullptr;
    }
};

TEST_F(EventPagesTest, EventPagesLineUpAtTheHeadOfLayerZero) {
    EXPECT_EQ(EventManager::GetGameEventInsertIndex(), 0) << "an empty queue";
    Definition a = Look("test", Definition{.name = "A"});
    Definition b = Look("test", Definition{.name = "B"});
    Schedule({a, b});
    auto other = std::make_shared<OtherStep>();
    QueueCommandExecutor::Add(other);
    Initialize();
    Frames(10);
    // The first start queued one automatic page per event ahead of the other step and ran them.
    ASSERT_EQ(Layer0().size(), 3u);
    // The index is the number of page steps standing in front: A at 0 and B at 1 give 2, although
    // the layer holds three steps.
    EXPECT_EQ(EventManager::GetGameEventInsertIndex(), 2);
    EXPECT_EQ(PageStep(0)->EventName(), "A");
    EXPECT_EQ(PageStep(1)->EventName(), "B");
    EXPECT_TRUE(PageStep(0)->IsAuto());

    game::EventButton* bButton = nullptr;
    for (auto* button : place->GetComponentsInChildren<game::EventButton>())
        if (button->EventName() == "B") bButton = button;
    ASSERT_NE(bButton, nullptr);
    // The press inserts at index 2, so the layer becomes A, B, the pressed B, and then the other
    // step, pushed from 2 to 3. B is now queued twice, once as automatic and once as pressed.
    bButton->Click.Raise(*bButton);
    auto items = Layer0();
    ASSERT_EQ(items.size(), 4u);
    auto pressed = PageStep(2);
    ASSERT_NE(pressed, nullptr) << "the pressed page goes third";
    EXPECT_EQ(pressed->EventName(), "B");
    EXPECT_FALSE(pressed->IsAuto());
    EXPECT_EQ(items[3], other) << "ahead of every other step";
    EXPECT_EQ(EventManager::GetGameEventInsertIndex(), 3);

    // A step of another kind at the head hides the pages behind it.
    QueueCommandExecutor::Add(std::make_shared<OtherStep>(), 0);
    // Counting stops at the first step that isn't a page, so the result is 0 even though three
    // pages follow at 1 to 3.
    EXPECT_EQ(EventManager::GetGameEventInsertIndex(), 0);
}

TEST_F(EventPagesTest, AClosedPageEndsItsStepOnlyOnceThePopupHasHidden) {
    StartRunning();
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->GetName(), "E");
    EXPECT_TRUE(Page()->IsAutoShowed());
    EXPECT_EQ(Label(*Page()), "Close");
    ASSERT_EQ(Layer0().size(), 1u);
    EXPECT_TRUE(PageStep(0)->IsActive());

    Tap(Page()->closeButton.Get());
    Frame();
    EXPECT_EQ(Layer0().size(), 1u) << "still hiding";
    // The name clears as soon as the page is closed, while the popup is still in sight. It
    // therefore can't tell whether the hide has finished; Visible and the step can.
    EXPECT_EQ(popup->EventName(), "");
    Seconds(1);
    EXPECT_FALSE(popup->Visible());
    EXPECT_TRUE(Layer0().empty());
    EXPECT_NE(manager->Find("E"), nullptr) << "a running event keeps its entry";
    EXPECT_NE(Page(), nullptr) << "the page stays inside until the next one";

    // The same day the button still opens the page, which then ends the same way.
    Tap(MenuButton());
    Frames(30);
    EXPECT_TRUE(popup->Visible());
    // The same page, opened by the button, isn't marked as shown automatically.
    EXPECT_FALSE(Page()->IsAutoShowed());
    Tap(Page()->startButton.Get());
    Seconds(1);
    EXPECT_TRUE(Layer0().empty()) << "the start button of a running event only closes";
}

TEST_F(EventPagesTest, APressedButtonUsesUpThatDaysAutomaticPage) {
    // The unpressed pass is the control: it shows that the second day does bring an automatic page
    // when nobody has used it up.
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed on the second day" : "not pressed");
        FreshStart();
        SetNow(engine::DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
        StartRunning();
        ASSERT_TRUE(popup->Visible()) << "the first day's automatic page";
        Tap(Page()->closeButton.Get());
        Seconds(1);

        // Just 21 hours after the first page, but on the next date. The unpressed pass still gets
        // its page, so the rule goes by the day and not by 24 hours passing.
        SetNow(engine::DateTime(2026, 3, 6, 9, 0, 0, engine::DateTimeKind::Utc));
        if (pressed) {
            Tap(MenuButton());
            Frames(30);
            ASSERT_TRUE(popup->Visible());
            Tap(Page()->closeButton.Get());
            Seconds(1);
        }
        // The app starts again the same day.
        framework::CacheSystem::Reset();
        game::GameEventDataManager::Clear();
        // The new manager is made after the caches are cleared, so it has to learn of the press
        // from what was stored.
        NewManager();
        Schedule({Look("test")});
        Initialize();
        EXPECT_EQ(Layer0().size(), pressed ? 0u : 1u);
        Frames(30);
        EXPECT_EQ(popup->Visible(), !pressed);
        // Only the unpressed pass has a page up here; closing it leaves the popup hidden.
        if (popup->Visible()) {
            Tap(Page()->closeButton.Get());
            Seconds(1);
        }
    }
}

TEST_F(EventPagesTest, StartingTheEventFromItsPageDropsTheQueueAndDroppedStepsStillCreateTheirEvents) {
    // Starting at level 5 keeps this event from being created by Initialize.
    Definition late = Look("test", Definition{.name = "Late", .startLevel = 5});
    Schedule({Look("test"), late});
    Initialize();
    Frames(30);
    ASSERT_NE(Page(), nullptr);
    game::User::SetLevel(5);
    auto other = std::make_shared<OtherStep>();
    // The step is made from a name because there is no event object yet; finding or creating it is
    // left to the step.
    QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*manager, "Late", true));
    QueueCommandExecutor::Add(other);
    // The running page of E, the step for Late and the other step.
    ASSERT_EQ(Layer0().size(), 3u);

    int cancels = 0;
    QueueCommandExecutor::QueueCanceled().Subscribe([&cancels](game::QueueCommand&) { ++cancels; });
    Page()->EventStarted.Raise(*Page());
    // One cancel is raised for the whole drop, not one for each of the three steps.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(QueueCommandExecutor::Items().empty());
    EXPECT_EQ(other->destructed, 1);
    // Creation is checked after some frames, since the dropped step needn't have made its event by
    // the time the queue is empty.
    Frames(30);
    EXPECT_NE(manager->Find("Late"), nullptr) << "the dropped page step created its event";
    EXPECT_FALSE(game::PlayerData::Events().GetPlayerCacheData("Late") == std::nullopt);
}

TEST_F(EventPagesTest, AnotherEventsPageOpenedWhileThePopupIsUpShowsAndEndsItsStep) {
    Definition a = Look("test", Definition{.name = "A"});
    Definition b = Look("test", Definition{.name = "B"});
    Schedule({a, b});
    Initialize();
    Frames(30);
    ASSERT_EQ(popup->EventName(), "A");
    // Starting the event from its page drops the queue and leaves the popup up with A's page.
    Page()->EventStarted.Raise(*Page());
    // The queue is now empty but the popup still shows A, so B's page has to replace one in sight
    // instead of opening a hidden popup.
    Frames(5);
    ASSERT_TRUE(popup->Visible());
    ASSERT_TRUE(Layer0().empty());

    game::EventButton* bButton = nullptr;
    for (auto* button : place->GetComponentsInChildren<game::EventButton>())
        if (button->EventName() == "B") bButton = button;
    ASSERT_NE(bButton, nullptr);
    Tap(bButton);
    Frames(30);
    ASSERT_EQ(popup->EventName(), "B");
    ASSERT_NE(Page(), nullptr);
    ASSERT_NE(Page()->animation.Get(), nullptr);
    EXPECT_TRUE(Page()->animation->Group()->visible) << "the new page is shown in the popup already up";
    // A count of one shows that A's page was taken out and not left beneath B's.
    EXPECT_EQ(popup->parent->GetComponentsInChildren<game::BaseEventPopupItem>().size(), 1u);
    ASSERT_EQ(Layer0().size(), 1u);
    EXPECT_TRUE(PageStep(0)->IsActive());

    Tap(Page()->closeButton.Get());
    Seconds(1);
    EXPECT_FALSE(popup->Visible());
    EXPECT_TRUE(Layer0().empty()) << "the step of the page that replaced one in sight ends with its close";
}

// A step queued ahead of a running page can show another event's page over it; the replaced
// page is never closed itself, so its step ends when the popup hides, and the queue goes on.
TEST_F(EventPagesTest, APageReplacedInSightEndsItsStepWhenThePopupHides) {
    Schedule({Look("test", Definition{.name = "A"}), Look("test", Definition{.name = "B"})});
    Initialize();
    Frames(30);
    ASSERT_EQ(popup->EventName(), "A");
    // Held by the test, so its state can still be read after the queue has let go of it.
    const std::shared_ptr<GameEventQueueCommand> aStep = PageStep(0);
    ASSERT_NE(aStep, nullptr);
    ASSERT_EQ(aStep->EventName(), "A");
    ASSERT_TRUE(aStep->IsActive());

    // Shows B directly, without a step of its own. Closing this page therefore has to end A's
    // step, the one that is running, and B's queued step comes after that.
    ASSERT_TRUE(manager->ShowEventPopup(manager->Find("B")->GameEvent, false));
    Frames(5);
    ASSERT_EQ(popup->EventName(), "B");
    Tap(Page()->closeButton.Get());
    Seconds(1);
    EXPECT_TRUE(aStep->IsCompleted()) << "the replaced page's step ends with the popup";
    // With A's step gone, B's automatic step has moved from index 1 to the head.
    ASSERT_NE(PageStep(0), nullptr);
    EXPECT_EQ(PageStep(0)->EventName(), "B") << "the next page of the queue runs";
    EXPECT_TRUE(PageStep(0)->IsActive());
}

TEST_F(EventPagesTest, PagesThatCannotShowEndTheirStepAtOnce) {
    struct Row {
        const char* name;
        Definition definition;
        bool news;
    };
    const std::vector<Row> rows{
        {"a look without a page", Look("nopage"), false},
        {"an announced kind without an announcement page",
         Look("test", Definition{.start = "2026-03-07T00:00:00Z", .end = "2026-03-20T00:00:00Z"}), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FreshStart();
        const bool news = row.news;
        // The flag is captured by value because the factory is kept and called later, when events
        // are made.
        UseKind([news] {
            auto made = std::make_unique<TestEvent>();
            made->newsPopup = news;
            return made;
        });
        Schedule({row.definition});
        Initialize();
        ASSERT_NE(manager->Find("E"), nullptr);
        EXPECT_FALSE(manager->ShowEventPopup(manager->Find("E")->GameEvent, false));
        // The same event now goes through the queue. No popup comes up, so no hide will follow to
        // end the step; it has to end by itself or it would block the queue.
        manager->EnqueueGameEvent(manager->Find("E")->GameEvent, -1);
        Frames(5);
        EXPECT_TRUE(Layer0().empty());
        EXPECT_FALSE(popup->Visible());
    }
    // A null event is refused with false, like a page that can't be shown.
    EXPECT_FALSE(manager->ShowEventPopup(nullptr, false));
}

TEST_F(EventPagesTest, TheHelpPageIsMadeOnceAndGivesThePageBack) {
    StartRunning();
    game::BaseEventPopupItem* page = Page();
    ASSERT_NE(page, nullptr);
    const auto helpPages = [this] {
        return popup->parent->GetComponentsInChildren<game::BaseEventHelpedPopupItem>(true).size();
    };
    Tap(page->helpButton.Get());
    // Checked with no frame in between: the page has to be out of sight right after the tap.
    EXPECT_FALSE(page->animation->Group()->visible) << "the page steps aside at once";
    Frames(30);
    game::BaseEventHelpedPopupItem* help = popup->HelpedItem();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->animation->Group()->visible);
    // Raised on the page itself because its help button is hidden along with it. This stands for a
    // second request while help is already up.
    page->Helped.Raise(*page);
    Frames(30);
    EXPECT_EQ(popup->HelpedItem(), help) << "a second request reuses the help page";
    EXPECT_EQ(helpPages(), 1u);

    Tap(help->closeButton.Get());
    Frames(30);
    EXPECT_EQ(popup->HelpedItem(), nullptr);
    // Closing removes the help page instead of hiding it, so a later request would have to make
    // another.
    EXPECT_EQ(helpPages(), 0u);
    EXPECT_TRUE(page->animation->Group()->visible) << "the page comes back";
    EXPECT_EQ(Layer0().size(), 1u) << "help does not end the page's step";
}

TEST_F(EventPagesTest, AnEventReachingItsStartLevelWaitsAtTheHeadOfTheQueueForTheMenu) {
    Schedule({Look("test", Definition{.name = "High", .startLevel = 5})});
    Initialize();
    // The player is still below level 5, so nothing has been created or queued.
    EXPECT_TRUE(Layer0().empty());
    auto other = std::make_shared<OtherStep>();
    QueueCommandExecutor::Add(other);
    engine::GameObject* levelObject = engine::GameObject::Create("Level");
    // Inactive before the component is added, as the test needs just the level's events and not a
    // level being played.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<game::LevelManager>();
    manager->SetLevelManagerEvents(*level);
    // The level has to be raised before the win is signalled, since the win is when the manager
    // looks for events that have become available.
    game::User::SetLevel(5);
    level->LevelSucceded.Raise();
    manager->RemoveLevelManagerEvents(*level);
    Frames(30);
    // The new page went ahead of the step that was already waiting, and 30 frames changed nothing
    // because the queue hasn't been started.
    ASSERT_EQ(Layer0().size(), 2u);
    ASSERT_NE(PageStep(0), nullptr);
    EXPECT_EQ(PageStep(0)->EventName(), "High");
    EXPECT_TRUE(PageStep(0)->IsAuto());
    EXPECT_FALSE(QueueCommandExecutor::IsStarted()) << "the menu runs the queue";
    EXPECT_FALSE(popup->Visible());

    QueueCommandExecutor::Begin();
    Frames(30);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->EventName(), "High");
    EXPECT_EQ(manager->EventDatas().size(), 1u) << "the page found the event the win created";
}

TEST_F(EventPagesTest, LeavingTheMenuEndsARunningPageStepAndLetsGoOfItsEvent) {
    StartRunning();
    // Keeping this pointer matters for the last check: the step outlives the queue, so it has to
    // drop its event by itself.
    std::shared_ptr<GameEventQueueCommand> step = PageStep(0);
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->IsActive());
    const engine::Scene& menu = *popup->GetGameObject().GetScene();
    EXPECT_FALSE(step->DependsOn(engine->PersistentScene())) << "the manager's own scene stays";
    EXPECT_TRUE(step->DependsOn(menu));
    // Ends the steps that depend on the given scene; the page step does, because the popup lives
    // there.
    QueueCommandExecutor::EndSceneContent(menu);
    EXPECT_TRUE(step->IsCompleted());
    EXPECT_TRUE(Layer0().empty());
    EXPECT_EQ(step->Event(), nullptr);
    // The test still holds the step, so a step that kept its event would make this count 2.
    EXPECT_EQ(manager->Find("E")->GameEvent.use_count(), 1) << "only the manager holds the event";
}

// An ended event still owing two rewards: its page claims them in one go.
class EndPageTest : public EventPagesTest {
protected:
    // With landAtOnce false the rewards stay in flight until the test calls Land, which lets it
    // look at the time between grant and landing.
    void StartEnded(bool landAtOnce) {
        first = std::make_shared<GrantReward>("grant_a");
        second = std::make_shared<GrantReward>("grant_b");
        first->landAtOnce = second->landAtOnce = landAtOnce;
        UseKind([this] {
            auto made = std::make_unique<ClaimingEvent>();
            made->rewards = {first, second};
            return made;
        });
        Definition d = Look("test", Definition{.start = "2026-02-01T00:00:00Z", .end = "2026-03-02T00:00:00Z"});
        // Two zeros in Rws, one for each of the two rewards.
        d.state = R"({"Progress": 0, "Rws": [0, 0], "S": 1})";
        StartRunning(d);
        ASSERT_NE(Page(), nullptr);
    }
    // Gives an empty list when there is no stored state or no list in it. Comparing with {0, 0}
    // therefore also proves that the marks were stored.
    std::vector<int> StoredMarks() const {
        auto state = Stored();
        if (!state) return {};
        auto list = state->GetIntList(std::string(game::BaseGameEventData::RewardsKey));
        return list ? *list : std::vector<int>{};
    }

    // Shared with the events the factory makes, so a test can land a reward or make it fail after
    // the page is up.
    std::shared_ptr<GrantReward> first, second;
};

TEST_F(EndPageTest, AClaimEndsTheStepWhenItsRewardsHaveLandedAndTheEventLeaves) {
    StartEnded(false);
    EXPECT_EQ(Label(*Page()), "Claim");
    EXPECT_EQ(Page()->TimerText(), "Finished");
    int collected = 0, ended = 0;
    Page()->CollectCompleted.Subscribe([&collected](game::BaseEventPopupItem&) { ++collected; });
    Page()->Ended.Subscribe([&ended](game::BaseEventPopupItem&) { ++ended; });

    Tap(Page()->startButton.Get());
    // Grants and marks are stored within the tap, before anything has flown, so closing the app
    // during the flight loses nothing.
    EXPECT_EQ(store->Device().GetInt("grant_a"), 1);
    EXPECT_EQ(store->Device().GetInt("grant_b"), 1);
    EXPECT_EQ(StoredMarks(), (std::vector<int>{1, 1}));
    Seconds(1);
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(manager->Find("E"), nullptr) << "the ended page's hide removed the entry";
    EXPECT_EQ(MenuButton(), nullptr);
    // The popup has hidden, but during a claim the step waits for the rewards and not for the
    // popup.
    EXPECT_EQ(Layer0().size(), 1u) << "the rewards are still flying";
    EXPECT_EQ(collected, 0);

    first->Land();
    // One of two has landed, so the collection is still open; the second landing completes it.
    EXPECT_EQ(Layer0().size(), 1u);
    second->Land();
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(ended, 1);
    // The step leaves the queue on the next frame, not inside Land.
    Frame();
    EXPECT_TRUE(Layer0().empty());
}

TEST_F(EndPageTest, AClaimCutShortLosesNothingAndIsNotGrantedTwice) {
    StartEnded(true);
    // The first reward is granted before this one fails, so the claim breaks off halfway and the
    // first grant has to be undone.
    second->fail = true;
    std::shared_ptr<game::GameEvent> gameEvent = manager->Find("E")->GameEvent;
    int errors = 0;
    Page()->ClaimedError.Subscribe([&errors](game::BaseEventPopupItem&, const std::string&) { ++errors; });
    Tap(Page()->startButton.Get());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(CountLogged("were not claimed"), 1);
    EXPECT_FALSE(store->Device().HasKey("grant_a")) << "the first grant went back with the second";
    EXPECT_EQ(StoredMarks(), (std::vector<int>{0, 0}));
    EXPECT_FALSE(gameEvent->IsClaimed());
    Seconds(1);
    EXPECT_TRUE(Layer0().empty()) << "the page closed without a claim";
    EXPECT_EQ(manager->Find("E"), nullptr) << "an ended event leaves with its page";

    // The next start of the app finds the rewards still owed and grants them once.
    second->fail = false;
    framework::CacheSystem::Reset();
    game::GameEventDataManager::Clear();
    NewManager();
    // The definition carries no state this time, so the owed marks have to come from what the
    // failed claim left in the store.
    Schedule({Look("test", Definition{.start = "2026-02-01T00:00:00Z", .end = "2026-03-02T00:00:00Z"})});
    Initialize();
    EXPECT_TRUE(Layer0().empty()) << "today's automatic page was used up";
    // With the automatic page used up, the menu button is the way back to the claim.
    Tap(MenuButton());
    Frames(30);
    ASSERT_TRUE(popup->Visible());
    EXPECT_EQ(Label(*Page()), "Claim") << "still owed";
    Tap(Page()->startButton.Get());
    Seconds(1);
    EXPECT_EQ(store->Device().GetInt("grant_a"), 1);
    EXPECT_EQ(store->Device().GetInt("grant_b"), 1);
    EXPECT_EQ(StoredMarks(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(Layer0().empty());
}

TEST_F(EndPageTest, NothingOwedCompletesTheCollectionAtOnce) {
    // TestEvent replaces the claiming kind, so the page offers a claim but there is no reward to
    // wait for.
    UseKind([] { return std::make_unique<TestEvent>(); });
    Definition d = Look("test", Definition{.start = "2026-02-01T00:00:00Z", .end = "2026-03-02T00:00:00Z"});
    d.state = R"({"Progress": 0, "Rws": [0], "S": 1})";
    StartRunning(d);
    ASSERT_NE(Page(), nullptr);
    int collected = 0, ended = 0;
    Page()->CollectCompleted.Subscribe([&collected](game::BaseEventPopupItem&) { ++collected; });
    Page()->Ended.Subscribe([&ended](game::BaseEventPopupItem&) { ++ended; });
    Tap(Page()->startButton.Get());
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(ended, 1);
    // One frame is enough for the step to end; it doesn't wait the second that other tests give
    // the popup to hide.
    Frame();
    EXPECT_TRUE(Layer0().empty()) << "the step ended with the collection";
}

TEST_F(EndPageTest, AClaimWithNothingToFlyLetsTheNextPageShowAfterItsOwnHasGone) {
    UseKind([] { return std::make_unique<TestEvent>(); });
    Definition a = Look("test", Definition{.name = "A", .start = "2026-02-01T00:00:00Z", .end = "2026-03-02T00:00:00Z"});
    a.state = R"({"Progress": 0, "Rws": [0], "S": 1})";
    // B takes over A's dates and state, so both are ended events with a claim to make.
    Definition b = a;
    b.name = "B";
    Schedule({a, b});
    Initialize();
    Frames(30);
    ASSERT_EQ(popup->EventName(), "A");
    Tap(Page()->startButton.Get());
    Frames(30);
    EXPECT_EQ(manager->Find("A"), nullptr) << "the first page hid, so its ended event left";
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(popup->EventName(), "B");
    EXPECT_EQ(Label(*Page()), "Claim");
    // Completing at once mustn't let B's page come up beside A's: one page is left, and it is B's.
    EXPECT_EQ(popup->parent->GetComponentsInChildren<game::BaseEventPopupItem>().size(), 1u);
    Tap(Page()->startButton.Get());
    Seconds(1);
    EXPECT_TRUE(Layer0().empty());
    EXPECT_FALSE(popup->Visible());
    EXPECT_TRUE(manager->EventDatas().empty());
}

}  // namespace
}  // namespace events_testing
