/*
 * Drives the event page frame by frame and checks what it grants, shows and stores. Banked
 * prepares an event whose "Lu" lags behind its progress, and Show opens the page, which grants the
 * reached steps, climbs the bar from the old position to the new one, stores the new "Lu" and
 * opens the reward panel. When no step was completed since the last showing, the climb and the
 * panel are left out. The other tests cover a page destroyed halfway, a run not yet started and
 * the end views. Step indices in "Lu" start at zero, while the comments count steps from one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/automation/UiQuery.h"
#include "game/app/App.h"
#include "game/events/wordpoints/ui/WordPointEventPopupItem.h"
#include "game/events/wordpoints/ui/WordPointMissionComponent.h"
#include "game/rewards/RewardComponent.h"
#include "tests/game/events/wordpoints/WordPointsFixture.h"

namespace events_testing {
namespace {

using game::WordPointEventPopupItem;

constexpr const char* Granted = "1";

class WordPointPageTest : public WordPointsFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, so the App object is added to a world that already
        // exists.
        WordPointsFixture::SetUp();
        // Holds the input locks.
        engine::GameObject::Create("App")->AddComponent<game::App>();
    }
    // The event with "Progress" and "Lu" as given (the steps before "Lu" granted), then a win that
    // banks `banked` more tokens.
    std::shared_ptr<game::WordPointEvent> Banked(int progress, int stepProgress, int stepIndex, int banked,
                                                 const std::string& steps = Steps()) {
        // "Lu" is a JSON text stored inside a JSON string, so its inner quotes stay escaped. For
        // stepProgress 3 and stepIndex 1 the field reads "{\"Sp\": 3, \"Si\": 1}".
        const std::string lu = R"("{\"Sp\": )" + std::to_string(stepProgress) + R"(, \"Si\": )" +
                               std::to_string(stepIndex) + R"(}")";
        const int count = static_cast<int>(nlohmann::json::parse(steps).size());
        nlohmann::json states = nlohmann::json::array();
        // A 1 marks a granted step and -1 one still open. With three steps and stepIndex 1 this
        // gives [1,-1,-1].
        for (int i = 0; i < count; ++i) states.push_back(i < stepIndex ? 1 : -1);
        auto gameEvent = Start(WordPoints(R"({"Progress": )" + std::to_string(progress) + R"(, "Rws": )" + states.dump() +
                                              R"(, "Lu": )" + lu + "}",
                                          steps));
        if (!gameEvent) return nullptr;
        // With 0 no win is reported, and the event stays exactly as it was loaded.
        if (banked > 0) {
            gameEvent->AddPendingReward(Token(banked));
            gameEvent->OnLevelSucceded();
        }
        return gameEvent;
    }
    // The result is null if the popup opened another kind of page, which the tests assert against
    // first.
    WordPointEventPopupItem* Show(const std::shared_ptr<game::WordPointEvent>& gameEvent) {
        popup->Initialize("WordPointEventPopupItem", "WordPointHelpedPopupItem", gameEvent, false);
        popup->Show(false);
        return dynamic_cast<WordPointEventPopupItem*>(Page());
    }
    // One sample per frame of the bar: its maximum, its value and its text.
    struct Sample {
        float max;
        float value;
        std::string text;
        // Seconds since the recording began, taken from the frame index at 60 frames a second.
        double at;
    };
    // Keeps only frames in which the page is animating, so an empty result means that no climb
    // took place.
    std::vector<Sample> Record(WordPointEventPopupItem& page, double seconds) {
        std::vector<Sample> samples;
        // The page may be destroyed during a frame, which would leave the reference dangling. This
        // handle turns false then, and it is checked both before and after Frame.
        const engine::Ref<WordPointEventPopupItem> alive(&page);
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames && alive; ++i) {
            Frame();
            if (alive && page.IsAnimating())
                samples.push_back({page.progress->Max(), page.progress->Value(), page.progressText->GetText(), i / 60.0});
        }
        return samples;
    }
    // Picks the samples of one step by its cost, which is the bar's maximum. This tells steps
    // apart only while their costs differ, as 5, 10 and 20 do. The exact comparison works because
    // the costs are small whole numbers.
    static std::vector<Sample> OfMax(const std::vector<Sample>& samples, float max) {
        std::vector<Sample> found;
        for (const Sample& s : samples)
            if (s.max == max) found.push_back(s);
        return found;
    }
    game::LastProgressUpdate Lu(const game::WordPointEvent& gameEvent) const {
        return gameEvent.TypedData()->LastUpdateProgress();
    }
    // Gives one entry for each reward view, such as "Coin x30", in the order the panel holds them.
    static std::vector<std::string> PanelTexts(const WordPointEventPopupItem& page) {
        std::vector<std::string> texts;
        for (const auto& view : page.rewardPopup->RewardComponents())
            if (view) texts.push_back(view->GetReward()->GetID() + " " + view->Text());
        return texts;
    }
    // Asks for the button's state in the hierarchy, so a hidden parent also counts as a closed
    // panel.
    static bool PanelShown(const WordPointEventPopupItem& page) {
        return page.rewardPopup->continueButton->GetGameObject().ActiveInHierarchy();
    }
};

TEST_F(WordPointPageTest, TheClimbGrantsFirstThenRunsThroughEachStepAtItsSpeedAndEndsInThePanel) {
    // Steps 5, 10, 20: "Lu" shows 3 tokens into step 2; a win banks the total to 17, 2 into step 3.
    auto gameEvent = Banked(8, 3, 1, 9);
    ASSERT_TRUE(gameEvent);
    const int hintsBefore = users->user->Hint();
    WordPointEventPopupItem* page = Show(gameEvent);
    ASSERT_NE(page, nullptr);
    const std::string name = gameEvent->EventName();

    std::vector<Sample> samples;
    bool grantedBeforeClimb = false, lockedWhileClimbing = true;
    const engine::Ref<WordPointEventPopupItem> alive(page);
    // Written out instead of using Record, because the grant and the input lock must be read in
    // the same frames as the bar.
    for (int i = 0; i < 8 * 60 && alive; ++i) {
        Frame();
        if (!page->IsAnimating()) continue;
        // Evaluated only on the first animated frame. A grant made later in the climb would leave
        // this false.
        if (samples.empty()) grantedBeforeClimb = users->user->Hint() == hintsBefore + 2;
        // A single animated frame without the lock turns this false for good.
        lockedWhileClimbing = lockedWhileClimbing && game::App::IsHeld(name);
        samples.push_back({page->progress->Max(), page->progress->Value(), page->progressText->GetText(), i / 60.0});
    }
    ASSERT_FALSE(samples.empty()) << "the bar climbed";
    EXPECT_TRUE(grantedBeforeClimb) << "step 2's hints are granted before the bar moves";
    EXPECT_TRUE(lockedWhileClimbing) << "input stays locked under the event's name while the bar climbs";
    EXPECT_FALSE(game::App::IsHeld(name)) << "and is given back at the end";

    const std::vector<Sample> finished = OfMax(samples, 10);
    const std::vector<Sample> current = OfMax(samples, 20);
    ASSERT_GE(finished.size(), 2u);
    ASSERT_GE(current.size(), 2u);
    EXPECT_EQ(finished.size() + current.size(), samples.size()) << "only steps 2 and 3 are shown";
    EXPECT_NEAR(finished.front().value, 3, 0.2) << "step 2 starts where the page left it";
    EXPECT_EQ(finished.front().text.substr(0, 2), "3/");
    // 7 tokens at 3.2 a second, then a 0.1 s pause.
    const double stepTwo = current.front().at - finished.front().at;
    // The expected time is about 2.29 s, and the tolerance of 0.15 s equals nine frames.
    EXPECT_NEAR(stepTwo, 7 / 3.2 + 0.1, 0.15);
    for (std::size_t i = 1; i < finished.size(); ++i) EXPECT_GE(finished[i].value, finished[i - 1].value);
    EXPECT_LT(current.front().value, 0.5f) << "step 3 starts empty";
    EXPECT_EQ(current.back().text, "2/20");
    // Items are indexed from zero: item 1 is the completed step 2, and item 2 is the current step
    // 3.
    EXPECT_EQ(page->missions->Items()[1]->missionTitleText->GetColor(), page->missions->Items()[1]->completeColor);
    EXPECT_NE(page->missions->Items()[2]->missionTitleText->GetColor(), page->missions->Items()[2]->completeColor);
    EXPECT_TRUE(page->missions->Items()[1]->claimCheckImage->GetGameObject().ActiveSelf());

    EXPECT_EQ(Lu(*gameEvent), (game::LastProgressUpdate{2, 2}));
    // The stored text is parsed before comparing, so spacing and key order do not matter.
    EXPECT_EQ(nlohmann::json::parse(Stored()->GetString("Lu").value_or("{}")), (nlohmann::json{{"Sp", 2}, {"Si", 2}}));
    EXPECT_TRUE(PanelShown(*page));
    EXPECT_EQ(PanelTexts(*page), (std::vector<std::string>{"Hint x2"}));
    EXPECT_EQ(users->user->Hint(), hintsBefore + 2) << "granted once";
}

TEST_F(WordPointPageTest, TheSameStepAsLastTimeUpdatesLuWithoutAClimbAndCentresTheCurrentRow) {
    // Ten steps of 5: the column is taller than its view. "Lu" already shows step 6.
    std::string steps = "[";
    for (int i = 0; i < 10; ++i) steps += std::string(i ? "," : "") + R"({"Co": 5, "Rw": {"type": 0, "A": 10}})";
    steps += "]";
    // Five full steps make 25, so progress 26 stands at 1 in step 6 and the win moves it to 3.
    // "Lu" still says 0 at index 5, the same step, so only its token count changes.
    auto gameEvent = Banked(26, 0, 5, 2, steps);
    ASSERT_TRUE(gameEvent);
    const int coinsBefore = users->user->Coin();
    WordPointEventPopupItem* page = Show(gameEvent);
    ASSERT_NE(page, nullptr);
    const std::vector<Sample> samples = Record(*page, 2);
    EXPECT_TRUE(samples.empty()) << "no climb";
    EXPECT_EQ(Lu(*gameEvent), (game::LastProgressUpdate{3, 5}));
    EXPECT_EQ(page->progressText->GetText(), "3/5");
    EXPECT_EQ(page->progress->Value(), 3);
    EXPECT_EQ(users->user->Coin(), coinsBefore);
    EXPECT_FALSE(PanelShown(*page));
    ASSERT_EQ(page->missions->Items().size(), 10u);
    // The current step has index 5, for which the column's slider reads 6.
    EXPECT_EQ(page->missions->slider->Value(), 6);
    // Both rectangles are in screen space, so they compare directly even though the row lies
    // inside a scrolled column.
    const auto row = engine::automation::UiQuery::ScreenRect(page->missions->Items()[5]->GetGameObject());
    const auto view = engine::automation::UiQuery::ScreenRect(*page->missions->GetGameObject().Find("View"));
    EXPECT_NEAR(row.Center().y, view.Center().y, 20) << "the current row is centred";

    // The look's help page tells the rules over the page.
    Tap(page->helpButton.Get());
    Frames(3);
    ASSERT_NE(popup->HelpedItem(), nullptr);
    bool rules = false;
    // Searches every text on the help page, so the rule may stand in any of its paragraphs.
    for (auto* text : popup->HelpedItem()->GetGameObject().GetComponentsInChildren<engine::ui::Text>())
        rules = rules || text->GetText().find("leaving the level loses them") != std::string::npos;
    EXPECT_TRUE(rules);
}

TEST_F(WordPointPageTest, TheFinalWinClimbsToTheEndOfTheLastStepAndTheCollectedPanelLeavesCompleted) {
    // Progress 20 is 5 + 10 + 5. The win makes it 36, one more than the 35 that all the steps
    // cost.
    auto gameEvent = Banked(20, 5, 2, 16);
    ASSERT_TRUE(gameEvent);
    ASSERT_TRUE(gameEvent->IsCompleted());
    WordPointEventPopupItem* page = Show(gameEvent);
    ASSERT_NE(page, nullptr);
    const std::vector<Sample> samples = Record(*page, 8);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(OfMax(samples, 20).size(), samples.size()) << "no current step past the last";
    EXPECT_EQ(samples.back().text, "20/20");
    // Index 3 lies past the last of three steps. The progress is counted from the start of the
    // last step, 36 - 15 = 21, so the surplus token is kept although the bar stops at 20/20.
    EXPECT_EQ(Lu(*gameEvent), (game::LastProgressUpdate{21, 3}));
    ASSERT_TRUE(PanelShown(*page));
    EXPECT_EQ(PanelTexts(*page), (std::vector<std::string>{"Coin x30"}));
    EXPECT_FALSE(page->endContainer->ActiveSelf()) << "the end view waits for the collection";

    Tap(page->rewardPopup->continueButton.Get());
    // Gives the panel time to close and the page time to switch to its end view.
    Seconds(4);
    EXPECT_TRUE(page->endContainer->ActiveSelf());
    EXPECT_FALSE(page->activeStateContainer->ActiveSelf());
    EXPECT_EQ(page->endedTitle->GetText(), "Completed!");
    EXPECT_EQ(page->endedDescription->GetText(), "Well done,\nyou collected all flowers!");
}

TEST_F(WordPointPageTest, TwoReachedStepsOfOneKindShowOneSummedEntryAndTheRowsKeepTheirAmounts) {
    // From zero, 36 tokens reach all three steps in one showing. Their rewards are 10 coins, 2
    // hints and 30 coins.
    auto gameEvent = Banked(0, 0, 0, 36);
    ASSERT_TRUE(gameEvent);
    const int coinsBefore = users->user->Coin();
    WordPointEventPopupItem* page = Show(gameEvent);
    ASSERT_NE(page, nullptr);
    // The samples are not needed. The call only runs the 14 seconds in which the three climbs
    // finish.
    Record(*page, 14);
    ASSERT_TRUE(PanelShown(*page));
    EXPECT_EQ(PanelTexts(*page), (std::vector<std::string>{"Coin x40", "Hint x2"}));
    EXPECT_EQ(users->user->Coin(), coinsBefore + 40);
    ASSERT_EQ(page->missions->Items().size(), 3u);
    EXPECT_EQ(page->missions->Items()[0]->rewardText->GetText(), "x10");
    EXPECT_EQ(page->missions->Items()[2]->rewardText->GetText(), "x30");
    // The sum of 40 must not be written into a step's own reward, or the rows and later grants
    // would use the wrong amount.
    EXPECT_EQ(gameEvent->ProgressSteps()[0].GetReward()->Amount, 10);
    EXPECT_EQ(gameEvent->ProgressSteps()[2].GetReward()->Amount, 30);
}

TEST_F(WordPointPageTest, APageDestroyedMidClimbGivesTheInputBackAndKeepsTheGrant) {
    auto gameEvent = Banked(8, 3, 1, 9);
    ASSERT_TRUE(gameEvent);
    const int hintsBefore = users->user->Hint();
    WordPointEventPopupItem* page = Show(gameEvent);
    ASSERT_NE(page, nullptr);
    const engine::Ref<WordPointEventPopupItem> alive(page);
    // Waits at most 120 frames, or two seconds, so a climb that never starts fails the next
    // assertion instead of hanging the test.
    for (int i = 0; i < 120 && !page->IsAnimating(); ++i) Frame();
    ASSERT_TRUE(page->IsAnimating());
    // Step 2 alone climbs for about 2.29 s, so one second later the page is still in the middle of
    // it.
    Seconds(1);
    ASSERT_TRUE(game::App::IsHeld(gameEvent->EventName()));
    // From here on the page pointer is invalid, and only the handle may be asked about it.
    engine::Destroy(&page->GetGameObject());
    Frames(2);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(game::App::IsHeld(gameEvent->EventName())) << "input works again";
    // Lets anything left over from the climb run out, to show that the hints are not granted a
    // second time.
    Seconds(5);
    EXPECT_EQ(users->user->Hint(), hintsBefore + 2);
    EXPECT_EQ(gameEvent->TypedData()->GetRewards(game::BaseGameEventData::RewardsKey),
              (std::vector<int>{1, 1, -1}));
    // "Lu" keeps its old value because it is written after the climb, while the grant is saved
    // before it.
    EXPECT_EQ(Lu(*gameEvent), (game::LastProgressUpdate{3, 1})) << "the next showing climbs again";
}

TEST_F(WordPointPageTest, AnAnnouncedRunShowsOnlyTheComingSoonPanelAFrameLaterAndItsCloseLeavesThePage) {
    Definition announced = WordPoints();
    announced.news = "2026-03-05T00:00:00Z";
    announced.start = "2026-03-06T00:00:00Z";
    auto gameEvent = Start(announced);
    ASSERT_TRUE(gameEvent);
    ASSERT_EQ(gameEvent->GetPeriod()->GetState(), game::GameEventState::Wait);
    WordPointEventPopupItem* page = Show(gameEvent);
    ASSERT_NE(page, nullptr);
    int closed = 0;
    // Counts the calls, so the check at the end fails both when the page never closes and when it
    // closes twice.
    page->Closed.Subscribe([&](game::BaseEventPopup&) { ++closed; });
    Frames(3);
    page->UpdateState();
    Seconds(1);
    game::UIButton* ok = page->eventComingSoon->continueButton.Get();
    EXPECT_TRUE(ok->GetGameObject().ActiveInHierarchy()) << "the coming-soon panel shows";
    EXPECT_FALSE(page->activeStateContainer->ActiveInHierarchy()) << "over hidden active elements";
    // The rows belong to the active state, so the list stays empty while the event waits.
    EXPECT_TRUE(page->missions->Items().empty()) << "no steps are built before the start";
    EXPECT_FALSE(page->eventComingSoon->TimerText()->GetText().empty()) << "the countdown to the start";
    Tap(ok);
    EXPECT_EQ(closed, 1);
}

// The end view of a run completed and granted, or of one whose time ran out.
struct EndRow {
    const char* name;
    int banked;
    bool completed;
    const char* title;
    const char* description;
};

class WordPointEndViewTest : public WordPointPageTest, public ::testing::WithParamInterface<EndRow> {};

TEST_P(WordPointEndViewTest, TheEndViewNamesTheOutcome) {
    const EndRow& row = GetParam();
    auto gameEvent = Banked(0, 0, 0, row.banked);
    ASSERT_TRUE(gameEvent);
    // Claiming at once leaves no reward to collect, so the end view does not have to wait for a
    // panel. The other case moves the clock past the end instead.
    if (row.completed) gameEvent->ClaimRemainingRewards();
    else SetNow(engine::DateTime(2026, 3, 11, 12, 0, 0, engine::DateTimeKind::Utc));
    // Ended refers to the time alone: the completed run is still within its period, while the lost
    // one is past it.
    ASSERT_EQ(gameEvent->IsEnded(), !row.completed);
    WordPointEventPopupItem* page = Show(gameEvent);
    ASSERT_NE(page, nullptr);
    Frames(3);
    page->UpdateState();
    EXPECT_EQ(page->endedTitle->GetText(), row.title);
    EXPECT_EQ(page->endedDescription->GetText(), row.description);
    EXPECT_TRUE(page->endContainer->ActiveSelf());
    EXPECT_FALSE(page->missions->GetGameObject().ActiveSelf());
    EXPECT_EQ(page->missionTimerGO->ActiveSelf(), row.completed) << "the timer shows until the end";
    // The lost sprite must appear in the lost case and must be absent in the completed one, and
    // this one comparison covers both.
    EXPECT_EQ(page->endContainerImage->GetSprite() == page->lostStateSprite, !row.completed);
    EXPECT_FALSE(page->closeButton->GetGameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, WordPointEndViewTest,
    ::testing::Values(EndRow{"completed", 35, true, "Completed!", "Well done,\nyou collected all flowers!"},
                      EndRow{"lost", 3, false, "Time is up!", "Don't be upset,\ntry next time."}),
    [](const ::testing::TestParamInfo<EndRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace events_testing
