/*
 * Checks the event page and its support panels on their own, without an event manager. Templates
 * are instantiated by name under the canvas, given an event or their texts directly, and then read
 * through their labels, buttons and signals. The templates therefore have to be registered before
 * anything is made. Tests that loop over cases destroy each object and step a frame before making
 * the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "game/events/GameEvent.h"
#include "game/events/PlayerData.h"
#include "game/events/PlayerEvents.h"
#include "game/events/ui/BaseEventPopupItem.h"
#include "game/events/ui/EventEndedPanel.h"
#include "game/events/ui/EventSupportPanel.h"
#include "game/scenes/EventTemplates.h"
#include "tests/game/events/EventsFixture.h"

namespace events_testing {
namespace {

// The page and panel templates made straight from the registry, with an event from the store.
class EventPageBaseTest : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        Manager();
        game::RegisterEventTemplates();
    }
    // The name must be that of a registered template, since the loaded prefab is dereferenced at
    // once. The result is null if the root object carries no T.
    template <class T>
    T* Make(const char* name) {
        engine::GameObject* made = engine::Instantiate(*engine::Resources::LoadPrefab(name), canvas);
        return made->GetComponent<T>();
    }
    // The name must have been scheduled before, and as a TestEvent, because the result of the cast
    // is used unchecked. The news flag is set before Initialize, so the event has its final kind
    // from the start.
    std::shared_ptr<TestEvent> MakeEvent(const std::string& name, bool news) {
        auto gameEvent = std::dynamic_pointer_cast<TestEvent>(game::PlayerData::Events().GetGameEvent(name));
        gameEvent->newsPopup = news;
        gameEvent->Initialize(name, nullptr, nullptr);
        return gameEvent;
    }
};

TEST_F(EventPageBaseTest, TheStartButtonAndCountdownFollowThePeriodAndTheClaim) {
    const char* past = "2026-02-01T00:00:00Z";
    const char* soon = "2026-03-07T00:00:00Z";
    const char* later = "2026-03-20T00:00:00Z";
    const char* ended = "2026-03-02T00:00:00Z";
    struct Row {
        const char* name;
        const char* start;
        const char* end;
        const char* state;
        bool news;
        const char* label;
        bool interactable;
        const char* timer;  // null: the period's countdown (to the start while announced)
        bool closeShown;
        // What pressing start does besides closing: owed rewards are claimed, an ended event with
        // nothing left to claim is ended, and otherwise neither happens.
        int claimsOnStart;
        int endsOnStart;
    };
    int index = 0;
    // The close button is hidden in a single case: an ended event of the announced kind that still
    // owes a reward, so the player leaves through Claim. The same state in the other kind keeps it
    // visible. An announced event cannot be started, whatever its label says.
    for (const Row& row : std::vector<Row>{
             {"running", past, later, R"({"Progress": 0})", false, "Close", true, nullptr, true, 0, 0},
             {"announced", soon, later, R"({"Progress": 0})", true, "Coming Soon", false, nullptr, true, 0, 0},
             {"announced, completed and claimed", soon, later, R"({"Progress": 0, "Rws": [1]})", true, "Close",
              false, nullptr, true, 0, 0},
             {"ended, owed", past, ended, R"({"Progress": 0, "Rws": [0], "S": 1})", false, "Claim", true,
              "Finished", true, 1, 0},
             {"ended, owed, announced kind", past, ended, R"({"Progress": 0, "Rws": [0], "S": 1})", true, "Claim",
              true, "Finished", false, 1, 0},
             {"ended, all claimed", past, ended, R"({"Progress": 0, "Rws": [1], "S": 1})", false, "Close", true,
              "Finished", true, 0, 1},
         }) {
        SCOPED_TRACE(row.name);
        // A name of its own: each event's saved state is made once per name.
        const std::string name = "E" + std::to_string(index++);
        Schedule({Definition{.name = name, .start = row.start, .end = row.end, .state = row.state}});
        auto gameEvent = MakeEvent(name, row.news);
        auto* page = Make<game::BaseEventPopupItem>("EventPage");
        ASSERT_NE(page, nullptr);
        page->Initialize(gameEvent, false);
        EXPECT_TRUE(page->IsInitialized());
        page->UpdateState();
        EXPECT_EQ(page->buttonText->GetText(), row.label);
        EXPECT_EQ(page->startButton->Interactable(), row.interactable);
        // The expected countdown is taken from the event's own period, so the test needs no fixed
        // text: to the start while the event waits, otherwise to the end.
        game::GameEventPeriod period = *gameEvent->GetPeriod();
        const std::string countdown = period.GetState() == game::GameEventState::Wait ? period.GetCooldownToStartTime()
                                                                                      : period.GetCooldownToEndTime();
        EXPECT_EQ(page->TimerText(), row.timer ? std::string(row.timer) : countdown);
        EXPECT_EQ(page->closeButton->GetGameObject().ActiveSelf(), row.closeShown);

        int closes = 0;
        page->Closed.Subscribe([&closes](game::BaseEventPopup&) { ++closes; });
        // Called directly and not through the button, so the rows whose button takes no tap are
        // covered too.
        page->StartEvent();
        EXPECT_EQ(closes, 1) << "the start button always closes the page";
        EXPECT_EQ(gameEvent->claims, row.claimsOnStart);
        EXPECT_EQ(gameEvent->ended, row.endsOnStart);
        engine::Destroy(&page->GetGameObject());
        Frame();
    }
}

TEST_F(EventPageBaseTest, AnEndedPanelReadsItsTextsOrTheDefaults) {
    struct Row {
        const char* name;
        bool completed;
        std::string headerSet, infoSet;
        const char* header;
        const char* info;
    };
    // Only the texts for the row's outcome are set. A text of its own wins over the default, and
    // the default fills in for one left empty.
    for (const Row& row : std::vector<Row>{
             {"completed, template texts left empty", true, "", "", "Completed!", "Well done,\nyou collected all!"},
             {"failed, template texts left empty", false, "", "", "Time is up!", "Don't be upset,\ntry next time."},
             {"completed, own texts", true, "All done!", "See you soon", "All done!", "See you soon"},
             {"failed, own texts", false, "Over", "Next time", "Over", "Next time"},
         }) {
        SCOPED_TRACE(row.name);
        auto* panel = Make<game::DefaultEventEnded>("EventEndedPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->CompleteHeader(), "Completed!") << "the template starts from the defaults";
        (row.completed ? panel->completeHeader : panel->failedHeader) = row.headerSet;
        (row.completed ? panel->completeInfo : panel->failedInfo) = row.infoSet;
        // Two different circles, so comparing the sprites shows which one was chosen.
        panel->completedSprite = engine::render::Shapes::Circle(40);
        panel->failedSprite = engine::render::Shapes::Circle(30);
        // Comes after the texts and sprites are assigned, because it picks from them by outcome
        // and fills the visible fields.
        panel->Init(row.completed);
        EXPECT_EQ(panel->header->GetText(), row.header);
        EXPECT_EQ(panel->info->GetText(), row.info);
        EXPECT_EQ(panel->endPanelIcon->GetSprite(), row.completed ? panel->completedSprite : panel->failedSprite);
        engine::Destroy(&panel->GetGameObject());
        Frame();
    }
}

TEST_F(EventPageBaseTest, APanelsButtonsAskToCloseOrForHelpAndItShowsOnce) {
    for (const char* name : {"EventComingSoonPanel", "EventEndedPanel", "EventEnterNowPanel"}) {
        SCOPED_TRACE(name);
        auto* panel = Make<game::EventSupportPanel>(name);
        ASSERT_NE(panel, nullptr);
        Frame();
        int closes = 0, helps = 0, shows = 0;
        panel->Closed.Subscribe([&closes](game::EventSupportPanel&) { ++closes; });
        panel->Help.Subscribe([&helps](game::EventSupportPanel&) { ++helps; });
        // Counts how often the group reports being shown, which is how a repeated Show would be
        // noticed.
        panel->animation->Group()->OnShow.Subscribe([&shows] { ++shows; });
        EXPECT_NE(panel->TimerText(), nullptr);
        panel->Show();
        // Time for the show animation to finish, so the second Show meets a panel that is already
        // visible.
        Frames(30);
        panel->Show();
        Frames(5);
        EXPECT_TRUE(panel->animation->Group()->visible);
        EXPECT_EQ(shows, 1) << "a second show of a shown panel changes nothing";
        // Each button raises its own signal and leaves the other's count alone: after this click
        // closes is 1 and helps 0, after the next both are 1.
        panel->continueButton->Click.Raise(*panel->continueButton);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(helps, 0);
        panel->helpButton->Click.Raise(*panel->helpButton);
        EXPECT_EQ(helps, 1);
        EXPECT_EQ(closes, 1);
        engine::Destroy(&panel->GetGameObject());
        Frame();
    }
}

TEST_F(EventPageBaseTest, APanelWithoutButtonsOrAnimationDoesNothingQuietly) {
    // The component is added to an empty object and not made from its template, so nothing has
    // assigned its buttons or animation.
    auto* panel = engine::GameObject::Create("Bare", canvas)->AddComponent<game::DefaultEventComingSoon>();
    // One counter serves both signals, as neither may be raised.
    int raised = 0;
    panel->Closed.Subscribe([&raised](game::EventSupportPanel&) { ++raised; });
    panel->Help.Subscribe([&raised](game::EventSupportPanel&) { ++raised; });
    Frame();
    // Taken after the first frame, so only what Show and the frames after it log is compared.
    const std::size_t before = logs.size();
    panel->Show();
    Frames(5);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(logs.size(), before) << "no error is logged";
    // Having no animation must not leave the panel switched off.
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    engine::Destroy(&panel->GetGameObject());
    Frame();
}

}  // namespace
}  // namespace events_testing
