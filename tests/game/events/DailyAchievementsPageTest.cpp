/*
 * Drives the daily-achievements page through the event popup and compares what it shows and grants
 * with the state of the event. A test starts an event, changes it with wins, spent coins, set
 * points or a moved clock, then opens the page, presses its buttons and reads the rows, day
 * buttons, bar and summary. Claimed points reach the bar only after Collect lands the held icons,
 * so the order of claims, landings and frames matters. Day and row indices count from 0, while the
 * labels on the day buttons count from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "framework/pooling/ParticlePooledItem.h"
#include "framework/pooling/PoolManager.h"
#include "framework/services/FloatingTextComponent.h"
#include "framework/services/FloatingTextManager.h"
#include "game/bubble/BubbleItemContainer.h"
#include "game/bubble/ItemsBubbleComponent.h"
#include "game/events/daily/DailyAchievementsPointsReward.h"
#include "game/events/daily/ui/DailyAchievementsEventDayButton.h"
#include "game/events/daily/ui/DailyAchievementsEventMissionItem.h"
#include "game/events/daily/ui/DailyAchievementsEventPopupItem.h"
#include "game/events/daily/ui/RewardCountPairItem.h"
#include "game/events/missions/BaseMission.h"
#include "game/player/UserMessages.h"
#include "game/scenes/MenuEffects.h"
#include "tests/game/events/DailyAchievementsFixture.h"

namespace events_testing {
namespace {

using game::DailyAchievementsEventDayButton;
using game::DailyAchievementsEventMissionItem;
using game::DailyAchievementsEventPopupItem;
using game::DailyAchievementsGameEvent;

const engine::DateTime PeriodStart(2026, 3, 1, 0, 0, 0, engine::DateTimeKind::Utc);

// The page opened in the menu's event popup, the menu's floating texts and particles beside it.
// The clock stands on day 5 unless a test moves it.
class DailyAchievementsPageTest : public DailyAchievementsFixture {
protected:
    // The base runs first because the effects are built onto its canvas, inside a build scope of
    // its engine.
    void SetUp() override {
        DailyAchievementsFixture::SetUp();
        engine::Engine::BuildScope build(*engine);
        game::BuildMenuEffects(engine::GameObject::Create("Effects"), canvas->GetComponent<engine::ui::Canvas>());
    }

    // Gives the page now in the popup, or null when the popup holds another kind of item, so
    // callers check it before use. The isAuto flag tells the page that it opened by itself and not
    // by the player's hand.
    DailyAchievementsEventPopupItem* Open(const std::shared_ptr<DailyAchievementsGameEvent>& daily, bool isAuto = false) {
        // The day's own page may be up already: a new page shows only in a popup that opens.
        if (popup->Visible()) {
            popup->Close();
            // The closing needs frames to finish; until then the popup would not count as one that
            // opens.
            Frames(30);
        }
        popup->Initialize("DailyAchievementsEventPopupItem", "DailyAchievementsHelpedPopupItem", daily, isAuto);
        popup->Show(false);
        // Enough for the page to be filled, but the rows are still growing and the popup is still
        // sliding in. Tests that need them at rest run more frames.
        Frames(3);
        return dynamic_cast<DailyAchievementsEventPopupItem*>(popup->PopupItem());
    }
    static DailyAchievementsEventDayButton& DayButton(DailyAchievementsEventPopupItem& page, int day) {
        // An index out of range throws here and fails the test instead of reading past the list.
        return *page.dayButtons.at(static_cast<std::size_t>(day));
    }
    // Looks the row up on each call, because picking another day lists the rows afresh.
    static DailyAchievementsEventMissionItem& Row(DailyAchievementsEventPopupItem& page, int j) {
        return *page.MissionItems().at(static_cast<std::size_t>(j));
    }
    // Reads the object's own flag, so one under an inactive parent still counts as shown. An empty
    // reference counts as hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    // Instances of a pool now out and playing.
    int Playing(const std::string& pool) const {
        int playing = 0;
        for (auto* pools : engine->FindObjectsOfType<framework::PoolManager>(true)) {
            // Items resting in the pool are inactive and add 0, so only those in use are counted.
            for (auto* item : pools->Instances(pool))
                playing += dynamic_cast<engine::Component*>(item)->GetGameObject().ActiveSelf();
        }
        return playing;
    }
    std::vector<std::string> FloatingMessages() const {
        std::vector<std::string> messages;
        for (auto* text : engine->FindObjectsOfType<framework::FloatingTextComponent>(false))
            messages.push_back(text->Message());
        return messages;
    }
    // Announces a change of -30 in a single message, just what the standard coin mission asks for.
    void SpendCoins() {
        framework::SubscriberService::Publish(game::UserCoinSubscriberMessage{-30});
        Frames(2);
    }
};

// Three markers stand at 45, 70 and 95 whatever their counts, and the bar runs in a straight line
// between neighbours. With counts 10, 30 and 60, 5 points are half way to the first marker (22.5),
// 20 points half way from 45 to 70 (57.5), and 80 points half way from 95 to the full 100 (97.5).
// With no rewards the bar stays at 0 even at 40 points.
TEST_F(DailyAchievementsPageTest, TheBarPutsTheProgressRewardsAtEvenMarkersWhateverTheirCounts) {
    struct Case {
        std::vector<int> counts;
        int max;
        int points;
        float bar;
    };
    const std::vector<Case> cases = {
        // Markers at 45, 70 and 95.
        {{10, 30, 60}, 100, 0, 0},
        {{10, 30, 60}, 100, 5, 22.5f},
        {{10, 30, 60}, 100, 10, 45},
        {{10, 30, 60}, 100, 20, 57.5f},
        {{10, 30, 60}, 100, 30, 70},
        {{10, 30, 60}, 100, 60, 95},
        {{10, 30, 60}, 100, 80, 97.5f},
        {{10, 30, 60}, 100, 100, 100},
        // One reward: its marker at 70.
        {{50}, 100, 25, 35},
        {{50}, 100, 75, 85},
        {{}, 100, 40, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DailyAchievementsEventPopupItem::CalculateVisualFillAmount(c.points, c.counts, c.max), c.bar)
            << c.points << " points over " << c.counts.size() << " rewards";
    }
    // The last marker never passes the end of a short bar.
    EXPECT_FLOAT_EQ(DailyAchievementsEventPopupItem::GetVisualPositionForReward(2, 3, 10, true), 10);
}

// Builds a week in which the day buttons take each of their states at once. One win and one spend
// reach both missions of the standard days, and the claims then leave day 1 with nothing to claim,
// day 2 with two and day 3 with one.
TEST_F(DailyAchievementsPageTest, DayButtonsShowTheirCountTickNothingOrLock) {
    // Day 4 (index 3) has goals no test reaches.
    std::string days = "[";
    for (int d = 0; d < 7; ++d) {
        days += d ? ", " : "";
        days += d == 3 ? Day(R"([{"type": 0, "Co": 50}, {"type": 3, "Co": 900}])", R"([[{"type": 0, "A": 1}], [{"type": 0, "A": 1}]])")
                       : StandardDay();
    }
    auto daily = Start({DailyDef("E", DailyData(days + "]"))});
    ASSERT_NE(daily, nullptr);
    WinLevel();
    SpendCoins();
    // The mission index comes first and the day index second, so the last of these claims takes
    // mission 1 of day 3.
    ASSERT_TRUE(daily->ClaimMission(0, 0));
    ASSERT_TRUE(daily->ClaimMission(1, 0));
    ASSERT_TRUE(daily->ClaimMission(0, 2));
    // Lands the icons of the three claims first, so none is in flight when the page opens.
    Collect();

    DailyAchievementsEventPopupItem* page = Open(daily);
    ASSERT_NE(page, nullptr);
    // The clock stands on day 5, which is index 4; the page opens on that day.
    EXPECT_EQ(page->LastDay(), 4);
    EXPECT_EQ(page->CurrentDisplayingDay(), 4);
    struct Case {
        const char* what;
        bool badge;
        std::string count;
        bool tick;
        bool locked;
    };
    const std::vector<Case> cases = {
        {"all claimed", false, "", true, false},  {"two to claim", true, "2", false, false},
        {"one to claim", true, "1", false, false}, {"nothing reached", false, "", false, false},
        {"today", true, "2", false, false},        {"tomorrow", false, "", false, true},
        {"the last day", false, "", false, true},
    };
    for (int d = 0; d < 7; ++d) {
        const Case& c = cases[static_cast<std::size_t>(d)];
        DailyAchievementsEventDayButton& button = DayButton(*page, d);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Shown(button.redNotificationImage), c.badge);
        EXPECT_EQ(button.claimableMissionAmountText->GetText(), c.count);
        // A day with all claimed and a day with nothing reached both have an empty count, and the
        // tick is what tells them apart.
        EXPECT_EQ(Shown(button.tickImage), c.tick);
        EXPECT_EQ(button.IsLocked(), c.locked);
        EXPECT_EQ(button.text->GetText(), std::to_string(d + 1));
        EXPECT_EQ(button.IsSelected(), d == 4);
        EXPECT_FLOAT_EQ(button.Alpha(), d == 4 ? 1.0f : DailyAchievementsEventDayButton::UnselectedAlpha);
    }
    EXPECT_EQ(Playing("Unlocked"), 0) << "a page the player opened plays no burst";
}

TEST_F(DailyAchievementsPageTest, AnAutomaticPagePlaysTheUnlockBurstOnTodaysButtonAFrameLater) {
    // 50 hours are two full days and two hours, so today has index 2 and the day after it is still
    // locked.
    SetNow(PeriodStart + engine::TimeSpan::FromHours(50));  // day 3
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    DailyAchievementsEventPopupItem* page = Open(daily, true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->LastDay(), 2);
    EXPECT_FALSE(DayButton(*page, 2).IsLocked());
    EXPECT_TRUE(DayButton(*page, 3).IsLocked());
    EXPECT_EQ(Playing("Unlocked"), 1);
    bool nearToday = false;
    // Read while the popup is still sliding, so the burst is near this point only if it moves
    // along with the button.
    const engine::Vector3 lock = DayButton(*page, 2).lockImage->Transform().Position();
    for (auto* item : engine->FindObjectsOfType<framework::ParticlePooledItem>(false)) {
        const engine::Vector3 at = item->Transform().Position();
        nearToday = nearToday || (std::abs(at.x - lock.x) < 1 && std::abs(at.y - lock.y) < 1);
    }
    EXPECT_TRUE(nearToday) << "the burst stays on today's lock while the popup slides in";
    Frames(90);
    // The first burst has to be over here, or the count after the next Show could not tell an old
    // burst from a new one.
    ASSERT_EQ(Playing("Unlocked"), 0);
    page->Show(false, false);  // as when its help page closes
    Frames(3);
    EXPECT_EQ(Playing("Unlocked"), 0) << "today was unlocked once";
}

// Walks from today to the locked day 6 and back. The single win reaches the level mission of day 6
// as well, so the lock alone is what stops that row from being claimed.
TEST_F(DailyAchievementsPageTest, ALaterDayListsLockedRowsThatFloatWhenItOpensAndTheListedDayIsLeftAlone) {
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    WinLevel();
    DailyAchievementsEventPopupItem* page = Open(daily);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->MissionItems().size(), 2u);
    Frames(40);  // the rows have grown in
    EXPECT_TRUE(Row(*page, 0).IsClaimShown());
    EXPECT_FALSE(Row(*page, 1).IsClaimShown());

    // The day already listed: nothing is listed again.
    DayButton(*page, 4).OnDayButtonClick.Raise(4);
    // A new listing starts its rows at scale 0. No frame has run since the press, so a scale of 1
    // means the rows were left in place.
    EXPECT_FLOAT_EQ(Row(*page, 0).GetRectTransform().LocalScale().x, 1);

    // Day 6: its rows are listed locked, the won one included.
    DayButton(*page, 5).OnDayButtonClick.Raise(5);
    EXPECT_EQ(page->CurrentDisplayingDay(), 5);
    EXPECT_TRUE(DayButton(*page, 5).IsSelected());
    EXPECT_FALSE(DayButton(*page, 4).IsSelected());
    EXPECT_FLOAT_EQ(Row(*page, 0).GetRectTransform().LocalScale().x, 0) << "listed afresh, growing in";
    Frames(40);
    for (int j = 0; j < 2; ++j) {
        DailyAchievementsEventMissionItem& row = Row(*page, j);
        SCOPED_TRACE(j);
        EXPECT_EQ(row.DayIndex(), 5);
        EXPECT_TRUE(row.IsLocked());
        EXPECT_TRUE(Shown(row.lockedImage));
        EXPECT_FALSE(Shown(row.rewardsContainer));
        EXPECT_FALSE(row.IsClaimShown());
    }
    const int coins = Coins();
    // Calls the handler directly, so the refusal has to come from the row itself and not from its
    // hidden claim button.
    Row(*page, 0).ClaimPressed();
    EXPECT_FALSE(Row(*page, 0).Mission()->IsClaimed()) << "a locked row claims nothing";
    EXPECT_EQ(Coins(), coins);

    // Nothing floats before the tap, so the one message found afterwards comes from it.
    EXPECT_TRUE(FloatingMessages().empty());
    ASSERT_TRUE(Shown(engine::Ref<engine::GameObject>(&Row(*page, 0).upperButton->GetGameObject())));
    Tap(Row(*page, 0).upperButton.Get());
    EXPECT_EQ(FloatingMessages(), (std::vector<std::string>{"Come back daily to earn more rewards!"}));

    // Back on today the rows are open again.
    DayButton(*page, 4).OnDayButtonClick.Raise(4);
    EXPECT_FALSE(Row(*page, 0).IsLocked());
    // The upper button lies over the row only while it is locked; left active, it would take the
    // taps meant for an open row.
    EXPECT_FALSE(Shown(engine::Ref<engine::GameObject>(&Row(*page, 0).upperButton->GetGameObject())));
}

// Follows one claim through its stages: the mission, tick and badge change at the press, the text
// once the icons have landed, and the bar over the frames after that. A second claim is refused
// until the bar has come to rest.
TEST_F(DailyAchievementsPageTest, TwoQuickClaimsGrantOneAndTheNextWaitsForTheFlightAndTheBar) {
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    WinLevel();
    SpendCoins();
    DailyAchievementsEventPopupItem* page = Open(daily);
    ASSERT_NE(page, nullptr);
    Frames(40);
    ASSERT_TRUE(Row(*page, 0).IsClaimShown());
    ASSERT_TRUE(Row(*page, 1).IsClaimShown());

    // Points fly to the open page's bar.
    const engine::Vector3 end = game::DailyAchievementsPointsReward().GetEndPosition();
    EXPECT_NEAR(end.x, page->RewardEnd()->Position().x, 1e-3f);
    EXPECT_NEAR(end.y, page->RewardEnd()->Position().y, 1e-3f);

    Tap(Row(*page, 0).claimButton.Get());
    // No frame is run between the two taps here, so the second press arrives while the first claim
    // is still under way.
    Tap(Row(*page, 1).claimButton.Get());
    EXPECT_TRUE(Row(*page, 0).Mission()->IsClaimed());
    EXPECT_FALSE(Row(*page, 1).Mission()->IsClaimed()) << "the second press waits for the first";
    EXPECT_TRUE(Row(*page, 0).IsTickShown());
    EXPECT_FLOAT_EQ(Row(*page, 0).Alpha(), DailyAchievementsEventMissionItem::ClaimedAlpha);
    // The badge drops from 2 to 1 at once, although the points are still on their way.
    EXPECT_EQ(DayButton(*page, 4).claimableMissionAmountText->GetText(), "1");
    EXPECT_EQ(page->progressText->GetText(), "0/100");
    EXPECT_FLOAT_EQ(page->sliderProgress->Value(), 0) << "the bar moves once the points have flown";

    Collect();  // the icons land; the bar starts moving
    EXPECT_EQ(page->progressText->GetText(), "40/100");
    Row(*page, 1).ClaimPressed();
    EXPECT_FALSE(Row(*page, 1).Mission()->IsClaimed()) << "still waiting for the bar";
    // 40 points lie a third of the way from 30 to 60, so the bar goes a third of the way from 70
    // to 95, to about 78.3.
    const float expected = page->CalculateVisualFillAmount(40);
    EXPECT_LT(page->sliderProgress->Value(), expected);
    Frames(30);
    EXPECT_FLOAT_EQ(page->sliderProgress->Value(), expected);
    // The same call that was refused above now goes through, as the bar has arrived.
    Row(*page, 1).ClaimPressed();
    EXPECT_TRUE(Row(*page, 1).Mission()->IsClaimed());
    EXPECT_EQ(DayButton(*page, 4).claimableMissionAmountText->GetText(), "");
    EXPECT_TRUE(Shown(DayButton(*page, 4).tickImage));
}

// Sets the points directly, with no claim on a page, so the rewards they reach are still owed when
// the page opens.
TEST_F(DailyAchievementsPageTest, ProgressRewardsReachedWhileClosedAreGrantedWhenThePageOpens) {
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    // 35 points pass the counts 10 and 30 but not 60, which is why two rewards are granted and the
    // third keeps its count on show.
    daily->SetPoints(0, 35);
    DailyAchievementsEventPopupItem* page = Open(daily);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(summary->Title(), "You Win!");
    EXPECT_TRUE(summary->Visible());
    EXPECT_EQ(Places(summary->Rewards()), (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(page->RewardCountPairItems().size(), 3u);
    EXPECT_TRUE(page->RewardCountPairItems()[0]->IsClaimIconActive());
    EXPECT_TRUE(page->RewardCountPairItems()[1]->IsClaimIconActive());
    EXPECT_FALSE(page->RewardCountPairItems()[2]->IsClaimIconActive());
    EXPECT_EQ(page->RewardCountPairItems()[2]->countText->GetText(), "60");
    // The bar opens at its place without a flight: 35 is a sixth of the way from 30 to 60, about
    // 74.2.
    EXPECT_FLOAT_EQ(page->sliderProgress->Value(), page->CalculateVisualFillAmount(35));
    // The summary is drawn over the event popup.
    EXPECT_GT(summary->GetGameObject().SiblingIndex(), popup->GetGameObject().SiblingIndex());

    // Opened again, nothing more is owed.
    Collect();
    const std::vector<std::string> before = Places(summary->Rewards());
    Open(daily);
    EXPECT_EQ(Places(summary->Rewards()), before);
}

// The win leaves missions that could have been claimed, so the missing badges come from the end of
// the event and not from a lack of progress.
TEST_F(DailyAchievementsPageTest, TheEndedPageShowsItsEndViewAndBarWithPlainDaysAndNoClose) {
    auto daily = Start();
    ASSERT_NE(daily, nullptr);
    WinLevel();
    daily->SetPoints(0, 35);
    // Six hours past the end set in DailyDef.
    SetNow(engine::DateTime(2026, 3, 8, 6, 0, 0, engine::DateTimeKind::Utc));
    DailyAchievementsEventPopupItem* page = Open(daily);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(page->endContainerElementsGroup));
    EXPECT_FALSE(page->closeButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(page->MissionItems().empty());
    EXPECT_EQ(page->RewardCountPairItems().size(), 3u);
    EXPECT_FLOAT_EQ(page->sliderProgress->Value(), page->CalculateVisualFillAmount(35));
    for (int d = 0; d < 7; ++d) {
        DailyAchievementsEventDayButton& button = DayButton(*page, d);
        EXPECT_FALSE(button.IsLocked()) << d;
        EXPECT_FALSE(Shown(button.redNotificationImage)) << d;
        EXPECT_FALSE(Shown(button.tickImage)) << d;
    }
    // The end view's button claims what the points reached.
    const int coins = Coins();
    Tap(page->startButton.Get());
    Collect();
    // The rewards at 10 and 30 points pay 1 and 2 coins. The 5 coins of the unclaimed level
    // mission are not paid, and the chest at 100 points is out of reach.
    EXPECT_EQ(Coins(), coins + 1 + 2);
    EXPECT_TRUE(daily->IsProgressRewardClaimed(0));
    EXPECT_TRUE(daily->IsProgressRewardClaimed(1));
}

// The bubble opens for rewards that hold other rewards, and a plain coin reward leaves it closed.
TEST_F(DailyAchievementsPageTest, TheChestAndAChestProgressRewardShowTheirContentsOthersNothing) {
    // Two rewards lie inside this one, which gives the count of 2 expected at the end.
    const std::string chest = R"({"type": 9, "A": 1, "I": "daily", "O": "3",
                                  "Rl": {"type": 0, "Rws": [{"type": 0, "A": 100}, {"type": 3, "A": 2}]}})";
    const std::string rewards = R"([{"Rw": {"type": 0, "A": 1}, "Co": 10}, {"Rw": )" + chest + R"(, "Co": 60}])";
    auto daily = Start({DailyDef("E", DailyData(Days(), rewards))});
    ASSERT_NE(daily, nullptr);
    DailyAchievementsEventPopupItem* page = Open(daily);
    ASSERT_NE(page, nullptr);
    game::ItemsBubbleComponent& bubble = *page->bubble;
    // A hidden bubble may still hold its last items, so they count only while its alpha is above
    // 0.
    const auto shown = [&] { return bubble.group->Alpha() > 0 ? bubble.rewardsContainer->Items().size() : 0u; };
    ASSERT_EQ(shown(), 0u);

    Tap(page->infoButton.Get());
    Frames(3);
    EXPECT_EQ(shown(), daily->ChestRewards.size()) << "the event's chest";
    // Hidden again first, so that the 0 after the coin reward's tap is not confused with the
    // chest's contents.
    bubble.Hide();
    Frames(3);

    ASSERT_EQ(page->RewardCountPairItems().size(), 2u);
    Tap(page->RewardCountPairItems()[0]->displayRewardsButton.Get());
    Frames(3);
    EXPECT_EQ(shown(), 0u) << "coins hold nothing to show";
    Tap(page->RewardCountPairItems()[1]->displayRewardsButton.Get());
    Frames(3);
    EXPECT_EQ(shown(), 2u) << "the chest reward's coins and hints";
}

}  // namespace
}  // namespace events_testing
