/*
 * Checks the rules of the four level popups, succeeded, keep playing, failed and quit, without a
 * full level: what their texts say, what they pay or charge, and which message sends the player
 * away. The fixture builds a popup under a bare canvas, fills its data, runs a frame and shows it.
 * Callbacks and a bus listener write down what comes out, and the player record shows coins and
 * lives. Most tests walk a table of rows, clearing what was recorded or comparing with a value
 * taken before the popup acts, because the record and the recorders are shared between rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/UiQuery.h"
#include "engine/device/ReviewPrompt.h"
#include "framework/aggregator/SubscriberService.h"
#include "game/level/LevelMessages.h"
#include "game/level/KeepPlayingPopup.h"
#include "game/level/LevelFailedPopup.h"
#include "game/level/LevelPercentageService.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/level/LosingRewardVisualBuilder.h"
#include "game/level/QuitLevelPopup.h"
#include "game/menu/AppRating.h"
#include "game/rewards/CoinReward.h"
#include "game/rewards/HintReward.h"
#include "game/scenes/LevelPopups.h"
#include "game/store/Bundle.h"
#include "game/store/PurchasedButton.h"
#include "game/rewards/Reward.h"
#include "support/UiLayout.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::Difficulty;

// Keeps whole messages, since the tests check both how many arrived and their place and reason.
struct Leaves : framework::Receives<game::GoToMenuSubscriberMessage> {
    std::vector<game::GoToMenuSubscriberMessage> received;
    void OnReceiveMessage(const game::GoToMenuSubscriberMessage& message) override {
        received.push_back(message);
    }
};

// The four popups over the transition manager in a bare canvas, with the player record of the
// level fixture and the leave messages of the bus written down.
class LevelPopupsTest : public game_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Manager();
        popups = engine::GameObject::Create("Popups", canvas);
        popups->Transform().Stretch();
        leaves = std::make_shared<Leaves>();
        framework::SubscriberService::Subscribe(leaves);
        // Known starting values: enough coins for any continue, and lives to spend.
        user->SetCoin(1000);
        user->SetLife(5);
    }

    // Opens the popup the way the level does and records its two outputs. The chapter rewards go
    // to shownTitles and shownCounts instead of a popup of their own, and the finished claim goes
    // to executed. Both hooks are in place before Show, so nothing raised on opening is missed.
    game::LevelSucceedPopup* ShowSucceeded(int level, Difficulty difficulty = Difficulty::EASY) {
        auto* popup = game::BuildLevelSucceedPopup(popups);
        popup->_data.Level = level;
        popup->_data.Difficulty = difficulty;
        popup->showChapterRewards = [this](const game::LevelSucceedPopup::RewardList& rewards,
                                           const std::string& title) {
            shownTitles.push_back(title);
            shownCounts.push_back(rewards.size());
        };
        popup->Executed.Subscribe([this](game::LevelSucceedPopup&, std::shared_ptr<game::Reward> reward) {
            // A missing reward is written as -1, so it cannot be taken for an amount of 0.
            executed.push_back(reward ? reward->Amount : -1);
        });
        Frame();
        popup->Show(false);
        Frame();
        return popup;
    }
    // Builds a new popup on every call. The data is level, difficulty, continues so far, ad
    // continues among them, and daily.
    game::KeepPlayingPopup* ShowKeepPlaying(game::KeepPlayingInitialData data) {
        auto* popup = game::BuildKeepPlayingPopup(popups);
        popup->_data = data;
        Frame();
        popup->Show(false);
        Frame();
        return popup;
    }
    // A text that is not there reads "?", which matches no expected value, so the check fails
    // instead of crashing.
    static std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
        return text ? text->GetText() : "?";
    }
    static bool Interactable(const engine::Ref<game::UIButton>& button) { return button->Interactable(); }

    engine::GameObject* popups = nullptr;
    std::shared_ptr<Leaves> leaves;
    std::vector<std::string> shownTitles;
    std::vector<std::size_t> shownCounts;
    std::vector<int> executed;
};

// Pins the curves at the edges of their bands, where a change would show first, and the
// formatting: at most two decimals, with trailing zeros dropped, as in "50" and "0.1". Outside the
// bands, below and above alike, success falls back to 99.
TEST(LevelPercentageServiceTest, CurvesFollowTheirBandsAndRoundTiesToEven) {
    struct Row {
        const char* name;
        float value;
        const char* text;
    };
    using S = game::LevelPercentageService;
    const Row rows[] = {
        {"success at the start of the first band", S::GetSuccessPercentage(1), "50"},
        {"success at the end of the first band", S::GetSuccessPercentage(100), "60"},
        {"success inside the second band", S::GetSuccessPercentage(149), "65.36"},
        {"fail inside the second band", S::GetFailPercentage(150), "34.55"},
        {"fail at the last band's end", S::GetFailPercentage(2000), "0.1"},
        {"success past the last band", S::GetSuccessPercentage(2001), "99"},
        {"fail past the last band", S::GetFailPercentage(2001), "0"},
        {"before the first band", S::GetSuccessPercentage(0), "99"},
        {"a tie rounds to even", 0.125f, "0.12"},
    };
    // 0.125 is exact in binary, so it is a true tie between 0.12 and 0.13 and shows which way the
    // rounding goes.
    for (const Row& row : rows) EXPECT_EQ(S::Format(row.value), row.text) << row.name;
}

// The bar counts levels within a chapter of seven. It opens at (level - 1) mod 7 and then moves up
// by one: level 28 gives 27 mod 7 = 6, so 6/7 becomes 7/7 and the chapter pays its bundle, while
// level 8 goes from 0/7 to 1/7 and pays nothing.
TEST_F(LevelPopupsTest, EverySeventhLevelAdvancesTheBarAndGrantsItsChapterBundle) {
    struct Row {
        const char* name;
        int level;
        const char* before;
        const char* after;
        int chapterCoins;  // the coins of the bundle's first reward, 0 when none is granted
        std::size_t rewards;
    };
    // Levels 28 and 56 have bundles of their own. Other chapter ends, such as 7 and 63, share the
    // default one with its 40 coins.
    const Row rows[] = {
        {"level 7: the default bundle", 7, "6/7", "7/7", 40, 1},
        {"level 28: the chapter bundle", 28, "6/7", "7/7", 60, 2},
        {"level 56: the second chapter bundle", 56, "6/7", "7/7", 70, 3},
        {"level 63: the default bundle again", 63, "6/7", "7/7", 40, 1},
        {"level 8: a new chapter, nothing granted", 8, "0/7", "1/7", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        shownTitles.clear();
        shownCounts.clear();
        // Nothing is claimed in this test, so the difference measured below is the chapter's coins
        // alone, without the level's own 10.
        const int coins = user->Coin();
        auto* popup = ShowSucceeded(row.level);
        EXPECT_EQ(TextOf(popup->_chapterText), row.before);
        // The text still shows the old count just after opening; the wait covers the bar's move
        // and the grant at its end.
        Seconds(2.2);
        EXPECT_EQ(TextOf(popup->_chapterText), row.after);
        // stof stops at the slash, so "7/7" gives 7: the slider's value is a number of levels, not
        // a fraction.
        EXPECT_FLOAT_EQ(popup->_chapterSlider->Value(), std::stof(row.after));
        EXPECT_EQ(user->Coin() - coins, row.chapterCoins);
        if (row.rewards) {
            ASSERT_EQ(shownTitles.size(), 1u);
            EXPECT_EQ(shownTitles[0], "Chapter Completed!");
            EXPECT_EQ(shownCounts[0], row.rewards);
        } else {
            EXPECT_TRUE(shownTitles.empty());
        }
        engine::Destroy(&popup->GetGameObject());
        Frame();
    }
}

// Three popups in a row: an ordinary hard level, level 1, and a daily puzzle, which replaces the
// level number with its date.
TEST_F(LevelPopupsTest, SucceededTextsFollowTheLevel) {
    auto* hard = ShowSucceeded(150, Difficulty::HARD);
    EXPECT_EQ(TextOf(hard->_levelCompletedText), "Level 150 Completed");
    // The percentage for level 150 is the success curve's value at 149, the same 65.36 as in the
    // curve test above.
    EXPECT_EQ(TextOf(hard->_hardLevelCompletedText), "You are better than\n65.36% of players");
    EXPECT_EQ(TextOf(hard->_claimCoinText), "GET 10");
    EXPECT_EQ(TextOf(hard->_claim2xCoinText), "GET 20");
    EXPECT_EQ(TextOf(hard->_coinText), "10");
    EXPECT_TRUE(hard->_coinButton2x->GetGameObject().ActiveSelf());

    EXPECT_FALSE(hard->_bubble->ActiveSelf());
    // The next chapter end after 150 is 154 = 22 x 7, a level with the default bundle, hence 40
    // coins.
    hard->ChestButton_Click();
    EXPECT_TRUE(hard->_bubble->ActiveSelf()) << "the chest shows what level 154 grants";
    EXPECT_EQ(TextOf(hard->_bubbleText), "x40 coin");

    auto* first = ShowSucceeded(1);
    EXPECT_FALSE(first->_coinButton2x->GetGameObject().ActiveSelf()) << "no doubling on level 1";
    EXPECT_EQ(TextOf(first->_hardLevelCompletedText), "");

    // From here on the popup treats the level as a daily puzzle, because a date is selected.
    game::SceneParameters::selectedDate = engine::DateTime(2025, 3, 5, 0, 0, 0, engine::DateTimeKind::Local);
    const int coins = user->Coin();
    // Level 7 would pay a chapter bundle and HARD would fill the comparison line, so both stay
    // away here because of the date alone.
    auto* daily = ShowSucceeded(7, Difficulty::HARD);
    EXPECT_EQ(TextOf(daily->_levelCompletedText), "5 MARCH Completed");
    EXPECT_EQ(TextOf(daily->_hardLevelCompletedText), "");
    EXPECT_FALSE(daily->_chapterSlider->GetGameObject().ActiveSelf());
    Seconds(2.2);
    EXPECT_EQ(user->Coin(), coins) << "a daily puzzle advances no chapter";
}

// Whether the chapter part shows and whether the doubling button shows are separate questions:
// level 1 has the first without the second, a daily puzzle the second without the first.
TEST_F(LevelPopupsTest, TheEndScreenShowsOnlyWhatThePlayHasAndCentresTheClaims) {
    struct Row {
        const char* name;
        int level;
        bool daily;
        bool chapterShown;
        bool doubleShown;
    };
    const Row rows[] = {
        {"level 1: no doubling yet", 1, false, true, false},
        {"level 150: both claims", 150, false, true, true},
        {"daily puzzle: no chapter", 150, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The date is global state that outlasts a row, so it is set or cleared for every one.
        if (row.daily) {
            game::SceneParameters::selectedDate = engine::DateTime(2025, 3, 5, 0, 0, 0, engine::DateTimeKind::Local);
        } else {
            game::SceneParameters::selectedDate.reset();
        }
        auto* popup = ShowSucceeded(row.level);
        Frame();
        EXPECT_EQ(popup->_chapterSlider->GetGameObject().ActiveSelf(), row.chapterShown);
        EXPECT_EQ(popup->_chapterText->GetGameObject().ActiveSelf(), row.chapterShown);
        ASSERT_TRUE(popup->_chapterLabel);
        EXPECT_EQ(popup->_chapterLabel->ActiveSelf(), row.chapterShown) << "the caption goes with its bar";
        EXPECT_EQ(popup->_chestButton->GetGameObject().ActiveSelf(), row.chapterShown);
        EXPECT_EQ(popup->_coinButton2x->GetGameObject().ActiveSelf(), row.doubleShown);

        // The slider's parent serves as the reference for the middle, which works even when the
        // slider itself is hidden.
        const float middle = popup->_chapterSlider->GetGameObject().Parent()->Transform().Position().x;
        const float claim = popup->_coinButton->Transform().Position().x;
        if (row.doubleShown) {
            const float claim2x = popup->_coinButton2x->Transform().Position().x;
            EXPECT_LT(claim, middle - 100);
            // Equal distances on both sides: with the middle at 500 and the first claim at 350,
            // the doubling button belongs at 650, give or take one unit.
            EXPECT_NEAR(claim2x - middle, middle - claim, 1.0f) << "the two claims sit either side of the middle";
        } else {
            EXPECT_NEAR(claim, middle, 1.0f) << "a lone claim stands in the middle";
        }
        engine::Destroy(&popup->GetGameObject());
        Frame();
    }
    game::SceneParameters::selectedDate.reset();
}

// The daily row uses level 5 on purpose: the same number that prompts in normal play must not
// prompt when a date is selected.
TEST_F(LevelPopupsTest, TheRatingPromptComesAtLevelsFiveAndFifteenOnly) {
    // Registered before the first popup opens, since the rating view is created from this prefab.
    game::AppRating::RegisterPrefab();
    auto& prompt = engine->GetSystem<engine::device::ReviewPrompt>();
    struct Row {
        const char* name;
        int level;
        bool daily;
        int prompts;
    };
    const Row rows[] = {{"level 5", 5, false, 1},
                        {"level 15", 15, false, 1},
                        {"level 6", 6, false, 0},
                        {"daily", 5, true, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.daily)
            game::SceneParameters::selectedDate = engine::DateTime(2025, 3, 5);
        else
            game::SceneParameters::selectedDate.reset();
        // The count runs on through the whole test, so a row looks at its increase and not at the
        // total.
        const int before = prompt.ShownCount();
        ShowSucceeded(row.level);
        Seconds(2.5);
        EXPECT_EQ(prompt.ShownCount() - before, row.prompts);
    }
}

// Taps are calls to the popup's methods, made one after the other with no frame between them. That
// goes past the buttons, so a disabled button cannot be what stops the second payment; the popup
// itself has to refuse it.
TEST_F(LevelPopupsTest, AClaimPaysOnceAndFinishesOnce) {
    using Action = void (game::LevelSucceedPopup::*)();
    struct Row {
        const char* name;
        std::vector<Action> taps;
        int paid;
        // Whether both claim buttons can be pressed again once the taps are done. They come back
        // after a refused doubling and stay off after a payment.
        bool buttonsBack;
    };
    const Row rows[] = {
        {"claim twice", {&game::LevelSucceedPopup::Claim, &game::LevelSucceedPopup::Claim}, 10, false},
        {"claim, then claim x2",
         {&game::LevelSucceedPopup::Claim, &game::LevelSucceedPopup::Claim2x},
         10,
         false},
        // No ad is ready here: the doubling is refused and the buttons come back.
        {"claim x2 without an ad", {&game::LevelSucceedPopup::Claim2x}, 0, true},
        {"claim x2 without an ad, then claim",
         {&game::LevelSucceedPopup::Claim2x, &game::LevelSucceedPopup::Claim},
         10,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        executed.clear();
        // Level 9 ends no chapter, so the coins that arrive can come from nothing but the claim.
        auto* popup = ShowSucceeded(9);
        const int coins = user->Coin();
        // The action is a pointer to a member function, hence the ->* call on the popup.
        for (Action tap : row.taps) (popup->*tap)();
        Frames(3);
        EXPECT_EQ(user->Coin() - coins, row.paid);
        // Executed marks the end of the claim: raised once with the paid reward, and not at all
        // while the player still has a choice to make.
        EXPECT_EQ(executed.size(), row.paid ? 1u : 0u);
        if (row.paid) {
            EXPECT_EQ(executed[0], row.paid);
        }
        EXPECT_EQ(Interactable(popup->_coinButton), row.buttonsBack);
        EXPECT_EQ(Interactable(popup->_coinButton2x), row.buttonsBack);
        engine::Destroy(&popup->GetGameObject());
        Frame();
    }
}

// Both rounds must end at 100 + 10 = 110: an unclaimed reward is paid on quitting, and one already
// claimed is not paid a second time.
TEST_F(LevelPopupsTest, QuittingWithTheCoinsUnclaimedGrantsThemOnce) {
    for (bool claimed : {false, true}) {
        SCOPED_TRACE(claimed ? "claimed first" : "unclaimed");
        Again();
        // Holds the player record, so it can still be read after the quit has torn down its
        // manager.
        auto keep = game::UserManager::Instance()->user;
        user->SetCoin(100);
        auto* popup = ShowSucceeded(9);
        // No frame runs between the claim and the quit, so the quit meets a claim made in that
        // very frame.
        if (claimed) popup->Claim();
        engine->RequestQuit();
        Frame();
        EXPECT_EQ(keep->Coin(), 110);
    }
}

// The price depends on the continues paid with coins, which is keepPlayed less used: 250, 450,
// 650, then 850 for three or more. With 4 continues of which 2 were ads, 4 - 2 = 2 gives 650. The
// ad offer has a limit of its own and is gone once three ads have been used.
TEST_F(LevelPopupsTest, KeepPlayingPricesRiseWithCoinPurchasesOnly) {
    struct Row {
        const char* name;
        int keepPlayed;
        int used;
        int price;
        bool adOffered;
    };
    const Row rows[] = {
        {"first", 0, 0, 250, true},
        {"after one coin purchase", 1, 0, 450, true},
        {"after two", 2, 0, 650, true},
        {"after three", 3, 0, 850, true},
        {"the last price repeats", 4, 0, 850, true},
        {"two ad purchases", 2, 2, 250, true},
        {"three ad purchases", 3, 3, 250, false},
        {"mixed", 4, 2, 650, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* popup = ShowKeepPlaying({9, Difficulty::EASY, row.keepPlayed, row.used, false});
        EXPECT_EQ(popup->KeepPlayingAmount(), row.price);
        EXPECT_EQ(TextOf(popup->_keepPlayingAmountText), std::to_string(row.price));
        EXPECT_EQ(popup->_keepPlayingRewarded->ActiveSelf(), row.adOffered);
        // What a continue buys is the same in every row: three more mistakes for coins, one for an
        // ad.
        EXPECT_EQ(TextOf(popup->_keepPlayingMistakeText), "+3");
        EXPECT_EQ(TextOf(popup->_rewardedMistakeAmountText), "+1");
        engine::Destroy(&popup->GetGameObject());
        Frame();
    }
}

// Executed carries whether the continue was paid by an ad, so a coin purchase arrives as false.
// The second half repeats the purchase with too few coins and expects neither a charge nor an
// event.
TEST_F(LevelPopupsTest, KeepPlayingForCoinsChargesThePriceAndRaisesExecuted) {
    auto* popup = ShowKeepPlaying({9, Difficulty::EASY, 1, 0, false});
    std::vector<bool> bought;
    popup->Executed.Subscribe([&](game::KeepPlayingPopup&, bool rewarded) { bought.push_back(rewarded); });
    popup->KeepPlaying();
    // One earlier coin purchase puts the price at the second step, 450.
    EXPECT_EQ(user->Coin(), 1000 - 450);
    EXPECT_EQ(bought, std::vector<bool>{false});

    // 100 is below even the lowest price of 250, so the purchase must fail whichever step applies.
    user->SetCoin(100);
    popup->Show(false);
    Frames(2);
    popup->KeepPlaying();
    EXPECT_EQ(user->Coin(), 100) << "too poor: nothing is taken";
    EXPECT_EQ(bought.size(), 1u);
}

// Bundles begin at level 5 in this table: easy levels get the safety bundle and hard ones the hard
// bundle. The sentence about other players belongs to hard levels in normal play, so a daily
// puzzle keeps the bundle and loses the sentence.
TEST_F(LevelPopupsTest, TheBundleAndTheHardTextFollowLevelAndDifficulty) {
    struct Row {
        const char* name;
        game::KeepPlayingInitialData data;
        const char* bundle;
        const char* only;
    };
    const Row rows[] = {
        {"level 4: no bundle", {4, Difficulty::EASY, 0, 0, false}, "", ""},
        {"level 5: the safety bundle", {5, Difficulty::EASY, 0, 0, false}, "bundle_safety", ""},
        {"level 5 HARD: the hard bundle",
         {5, Difficulty::HARD, 0, 0, false},
         "bundle_hard",
         "Only %49.6 beat this level"},
        {"level 150 HARD",
         {150, Difficulty::HARD, 0, 0, false},
         "bundle_hard",
         "Only %34.55 beat this level"},
        {"level 150 HARD daily", {150, Difficulty::HARD, 0, 0, true}, "bundle_hard", ""},
    };
    // Loaded before the first popup, since the card takes its content from this list.
    game::RemoteConfig::SetBundlesNew(
        std::make_shared<std::map<std::string, game::BundleJsonData>>(game::Config::BundlesNew1()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* popup = ShowKeepPlaying(row.data);
        EXPECT_EQ(popup->BundleId(), row.bundle);
        game::Bundle& card = *popup->_endOfGameBundle;
        // An empty bundle name in the row stands for no bundle, and then the card must be hidden.
        EXPECT_EQ(card.GetGameObject().ActiveSelf(), *row.bundle != '\0');
        if (*row.bundle) {
            EXPECT_EQ(card.buyButton->ProductId(), row.bundle) << "the card sells the chosen bundle";
            ASSERT_FALSE(card.Rewards().empty());
            // The rewards are marked with the place they are sold from, so a purchase here can be
            // told from one made elsewhere.
            for (const auto& reward : card.Rewards()) EXPECT_EQ(reward->Place, "keep_playing");
        }
        // For level 150 this is the fail curve's value at 150 itself, unlike the succeeded popup,
        // which uses the level before.
        EXPECT_EQ(TextOf(popup->_onlyCertainAmountOfPeopleText), row.only);
        engine::Destroy(&popup->GetGameObject());
        Frame();
    }
}

// Below the level the bundle starts at, the panel loses the card's room: the question stands
// over the buttons with less than a card between them, and every part stays on the panel, on
// both pages, also when the same popup opens again with and without a bundle.
TEST_F(LevelPopupsTest, WithoutABundleThePanelClosesTheGapOverTheButtons) {
    game::RemoteConfig::SetBundlesNew(
        std::make_shared<std::map<std::string, game::BundleJsonData>>(game::Config::BundlesNew1()));
    // One popup serves all the rows, unlike in the tests that build one each time. The third row
    // then shows that the panel closes up again after it has held a card.
    auto* popup = game::BuildKeepPlayingPopup(popups);
    Frame();
    struct Row {
        const char* name;
        int level;
        bool bundle;
    };
    const Row rows[] = {{"level 4", 4, false}, {"level 5", 5, true}, {"level 4 again", 4, false}};
    using engine::automation::UiQuery;
    // The vertical distance between two rectangles that do not overlap.
    auto gap = [](const engine::Rect& a, const engine::Rect& b) {
        return std::max(a.y - (b.y + b.height), b.y - (a.y + a.height));
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        popup->_data = {row.level, Difficulty::EASY, 0, 0, false};
        popup->Show(false);
        Seconds(1);
        ASSERT_EQ(popup->_endOfGameBundle->GetGameObject().ActiveSelf(), row.bundle);
        const engine::Rect panel = UiQuery::ScreenRect(*popup->_panel);
        const engine::Rect body = UiQuery::ScreenRect(*popup->_mistakePanel1->Find("Body"));
        const engine::Rect buy = UiQuery::ScreenRect(popup->keepPlayingButton->GetGameObject());
        // Measured even when the card is hidden, because its height is the yardstick for the gap
        // in the rows without a bundle.
        const engine::Rect card = UiQuery::ScreenRect(popup->_endOfGameBundle->GetGameObject());
        // Parts of the offer page and of the confirming page together. The second page is hidden
        // at this point, but its layout has to fit the resized panel as well.
        engine::GameObject* parts[] = {popup->_panel->Find("Title"),
                                       popup->_mistakePanel1->Find("Body"),
                                       &popup->keepPlayingButton->GetGameObject(),
                                       &popup->keepPlayingRewardedButton->GetGameObject(),
                                       &popup->giveUpButtons[0]->GetGameObject(),
                                       popup->_mistakePanel2->Find("Body"),
                                       &popup->giveUpButtons[1]->GetGameObject()};
        for (engine::GameObject* part : parts) {
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(test_support::Inside(UiQuery::ScreenRect(*part), panel)) << part->Name();
        }
        if (row.bundle) {
            EXPECT_TRUE(test_support::Inside(card, panel));
            EXPECT_GT(gap(body, card), 0) << "the card stands under the question";
            EXPECT_GT(gap(card, buy), 0) << "and over the buttons";
        } else {
            // Both limits matter: above 0 the question does not run into the buttons, and below a
            // card's height the empty place has really been closed.
            EXPECT_GT(gap(body, buy), 0);
            EXPECT_LT(gap(body, buy), card.height)
                << "no room for a card is left between the question and the buttons";
        }
        // Closed completely before the next row opens it, so that every row goes through a real
        // opening.
        popup->Hide(false);
        Seconds(1);
    }
}

// The first tap turns to the confirming page and costs nothing; the second takes the life, raises
// Execute and sends the leave message. Checks after both taps make sure that none of this happens
// early.
TEST_F(LevelPopupsTest, GivingUpTakesTwoTapsAndOneLife) {
    auto* popup = ShowKeepPlaying({9, Difficulty::EASY, 0, 0, false});
    int gaveUp = 0;
    popup->Execute.Subscribe([&](game::KeepPlayingPopup&) { ++gaveUp; });
    const int lives = user->Life();
    // With no life at the start, lives - 1 below would not be the right expectation.
    ASSERT_GT(lives, 0);
    popup->GiveUp();
    // Gives the bus time to deliver, so the empty list checked below means that nothing was sent,
    // not that it is still on its way.
    Frames(2);
    EXPECT_FALSE(popup->OnOfferPage());
    EXPECT_FALSE(popup->_mistakePanel1->ActiveSelf());
    EXPECT_TRUE(popup->_mistakePanel2->ActiveSelf());
    EXPECT_TRUE(leaves->received.empty());
    EXPECT_EQ(user->Life(), lives);

    popup->GiveUp();
    Frames(2);
    EXPECT_EQ(user->Life(), lives - 1);
    EXPECT_EQ(gaveUp, 1);
    ASSERT_EQ(leaves->received.size(), 1u);
    EXPECT_EQ(leaves->received[0].Place, "level_failed");
    EXPECT_EQ(leaves->received[0].Reason, "quit_game");

    // The popup was left on its second page, so this opening shows that the page is reset and not
    // remembered.
    popup->Show(false);
    Frames(2);
    EXPECT_TRUE(popup->OnOfferPage()) << "every opening starts on the offer";
}

// Every exit takes one life if there is one and stops at 0 if there is none, yet the leave message
// goes out either way. Place names the popup the player came from and reason what they chose,
// which decides the scene that follows.
TEST_F(LevelPopupsTest, EveryWayOutLeavesWithOrWithoutALife) {
    struct Row {
        const char* name;
        int lives;
        int livesAfter;
        const char* place;
        const char* reason;
    };
    // Chooses the popup to build and the method to call on it; the expected values stand in the
    // row.
    enum Way { QuitPopup, FailedQuit, FailedTryAgain };
    const std::pair<Way, Row> rows[] = {
        {QuitPopup, {"quit popup", 3, 2, "settings", "quit_game"}},
        {QuitPopup, {"quit popup, no life", 0, 0, "settings", "quit_game"}},
        {FailedQuit, {"failed popup quit", 3, 2, "level_failed", "quit_game"}},
        {FailedQuit, {"failed popup quit, no life", 0, 0, "level_failed", "quit_game"}},
        {FailedTryAgain, {"try again", 3, 2, "level_failed", "try_to_pass"}},
        {FailedTryAgain, {"try again, no life", 0, 0, "level_failed", "try_to_pass"}},
    };
    for (const auto& [way, row] : rows) {
        SCOPED_TRACE(row.name);
        // The listener lives as long as the test, so earlier messages are dropped before the row
        // counts its own.
        leaves->received.clear();
        user->SetLife(row.lives);
        int executedCount = 0;
        if (way == QuitPopup) {
            auto* popup = game::BuildQuitLevelPopup(popups);
            Frame();
            popup->Show(false);
            Frame();
            popup->GoToMenu();
            // No callback is watched on the quit popup, so the count is set by hand and the shared
            // check below holds for this way too.
            executedCount = 1;
        } else {
            auto* popup = game::BuildLevelFailedPopup(popups);
            Frame();
            popup->Execute.Subscribe([&](game::LevelFailedPopup&) { ++executedCount; });
            popup->Show(false);
            Frame();
            if (way == FailedQuit)
                popup->QuitGame();
            else
                popup->TryAgainButton();
        }
        Frames(2);
        EXPECT_EQ(user->Life(), row.livesAfter);
        EXPECT_EQ(executedCount, 1);
        ASSERT_EQ(leaves->received.size(), 1u);
        EXPECT_EQ(leaves->received[0].Place, row.place);
        EXPECT_EQ(leaves->received[0].Reason, row.reason);
    }
}

// The life is always the last item, joined with "and"; rewards come before it, separated by
// commas. The rows with none, one and two rewards cover the places where a comma or an "and" could
// go wrong.
TEST_F(LevelPopupsTest, TheLossSentenceReadsCleanlyWithAndWithoutRewards) {
    // The amounts stay unset because the sentence names the kind of reward and its icon, not how
    // many.
    auto coins = std::make_shared<game::CoinReward>();
    auto hints = std::make_shared<game::HintReward>();
    struct Row {
        const char* name;
        std::vector<std::shared_ptr<game::Reward>> rewards;
        const char* text;
    };
    const Row rows[] = {
        {"none", {}, "If you quit, you will lose a life."},
        {"one", {coins}, "If you quit, you will lose coins <sprite name=coin_alternative> and a life."},
        {"two",
         {coins, hints},
         "If you quit, you will lose coins <sprite name=coin_alternative>, hints <sprite "
         "name=hint_alternative> and "
         "a life."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* popup = game::BuildLevelFailedPopup(popups);
        // Replaces the popup's source of rewards before it is shown. The lambda holds a reference
        // to the row, which is fine since the popup is destroyed within the same round.
        popup->loseableRewards = [&row] { return row.rewards; };
        Frame();
        popup->Show(false);
        Frame();
        EXPECT_EQ(TextOf(popup->_loseRewardsText), row.text);
        engine::Destroy(&popup->GetGameObject());
        Frame();
    }
}

// The last child of the row is a fixed part of it, while the children before it are the views of
// single rewards. Clearing must remove those and leave the last one, whatever it is.
TEST_F(LevelPopupsTest, ClearingTheLosingRowKeepsItsLastChild) {
    auto* popup = game::BuildQuitLevelPopup(popups);
    Frame();
    engine::GameObject* row = popup->_multipleLosingObjects.Get();
    // Remembered by its position before anything changes, so the end of the test can compare the
    // object itself and not just the count.
    engine::GameObject* kept = row->Child(row->ChildCount() - 1);
    // Placed first, so that the kept object stays last and there is surely something to remove.
    engine::GameObject::Create("Old", row)->SetAsFirstSibling();
    game::ClearLosingRewards(*row);
    // The removed children are counted out after a frame, once their destruction has taken effect.
    Frame();
    ASSERT_EQ(row->ChildCount(), 1u);
    EXPECT_EQ(row->Child(0), kept);
}

}  // namespace
