/*
 * Submits four tiles of which one does not belong, then checks the toast that offers to reveal the
 * odd one for coins. The tests set coins, prices and mistakes first, because these decide whether
 * the toast appears, what it offers and whether it stays after a payment. A closing toast leaves
 * the level manager at once but lives on while it shrinks, so the tests hold their own Ref to
 * follow it to the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/popups/PopupService.h"
#include "game/store/StorePopup.h"
#include "game/config/RemoteConfig.h"
#include "game/level/ShowWrongAnswer.h"
#include "game/level/ToastMessage.h"
#include "game/level/Word.h"
#include "tests/game/level/ToastFixture.h"

namespace {

using game::ShowWrongAnswer;
using game::Word;

class WrongWordTest : public game_testing::ToastFixture {
protected:
    // The level's four groups are added before it is played, so any level number can be used
    // without changing the board.
    game::LevelManager* Level(int number) {
        AddLevel(number, {"g0", "g1", "g2", "g3"});
        return PlayWithToast(number);
    }
    ShowWrongAnswer* Toast() const { return manager->ToastObject(); }
    // Only an active outline in exactly opaque red counts. A tile with no outline image, or with
    // one in another colour, is not outlined.
    static bool Outlined(const Word& tile) {
        const engine::ui::Image* outline = tile._outline.Get();
        return outline && outline->GetGameObject().ActiveSelf() &&
               outline->GetColor() == engine::Color{1, 0, 0, 1};
    }
    int OutlinedCount() const {
        int count = 0;
        for (Word* tile : Tiles()) count += Outlined(*tile) ? 1 : 0;
        return count;
    }
    // Checks that the offer is there before pressing it. gtest's ASSERT macros need a function
    // returning void, and a failure here leaves only this helper, not the calling test.
    void PayForReveal() {
        ASSERT_NE(Toast(), nullptr);
        ASSERT_TRUE(Toast()->_showButton->GetGameObject().ActiveSelf());
        Press(*Toast()->_showButton);
    }
};

TEST_F(WrongWordTest, TheRevealIsOfferedFromItsLevelOnAtItsPrice) {
    using Prices = game::RemoteConfig::IntMap;
    struct Row {
        const char* name;
        int level;
        std::optional<Prices> prices;
        std::optional<int> fromLevel;
        bool offered;
        const char* priceText;
    };
    // The toast itself appears in every row; only the offer and its price differ. At level 12 a
    // remote level of 13 hides the offer but keeps the price text at 100. A remote price list
    // without this entry hides the offer and leaves the price blank, with no return to the
    // built-in 100.
    const Row rows[] = {
        {"below the built-in level", 8, {}, {}, false, "100"},
        {"at the built-in level", 9, {}, {}, true, "100"},
        {"a remote price", 12, Prices{{"show_wrong_word", 150}}, {}, true, "150"},
        {"a remote level above this one", 12, {}, 13, false, "100"},
        {"remote prices without the reveal", 9, Prices{{"life", 250}}, {}, false, ""},
    };
    for (const Row& row : rows) {
        Again();
        if (row.prices) game::RemoteConfig::SetBoosterPrices(std::make_shared<Prices>(*row.prices));
        if (row.fromLevel)
            game::RemoteConfig::SetGameConfig(
                std::make_shared<Prices>(Prices{{"show_wrong_word_level", *row.fromLevel}}));
        Level(row.level);
        SubmitOneAway();
        ASSERT_NE(Toast(), nullptr) << row.name;
        EXPECT_EQ(Toast()->_showButton->GetGameObject().ActiveSelf(), row.offered) << row.name;
        EXPECT_EQ(Toast()->_wrongWordPrice->GetText(), row.priceText) << row.name;
        EXPECT_EQ(Events().back(), "show_wrong_word") << row.name;
        EXPECT_EQ(Toast()->GetGameObject().Parent(), manager->foundWordTransform->Parent()) << row.name;
        EXPECT_EQ(Toast()->GetGameObject().SiblingIndex(), 1) << row.name;
        // The warning is expected only when a remote price list exists but lacks the entry. With
        // no list at all the built-in price applies and nothing is logged.
        const bool unpriced = row.prices && row.prices->count("show_wrong_word") == 0;
        EXPECT_EQ(Logged(engine::LogType::Warning, "no \"show_wrong_word\" entry"), unpriced) << row.name;
        Seconds(0.4);
        EXPECT_FLOAT_EQ(Toast()->GetRectTransform().LocalScale().x, 1) << row.name << ": popped in";
    }
}

TEST_F(WrongWordTest, NoToastWhenTheOneAwayWasTheLastMistake) {
    // With one mistake allowed, a single wrong submission takes the count from 1 to 0, so the
    // level is lost and there is no point in offering a reveal.
    game::RemoteConfig::SetMistakes(
        std::make_shared<game::Config::IntMap>(game::Config::IntMap{{"default", 1}}));
    Level(9);
    SubmitOneAway();
    EXPECT_EQ(manager->mistakeAmount, 0);
    EXPECT_EQ(Toast(), nullptr);
}

TEST_F(WrongWordTest, PayingExactlyThePriceOutlinesTheOddTileRedForThreeSeconds) {
    // The coins equal the price, so 100 - 100 = 0 shows that an exact amount is enough.
    user->SetCoin(100);
    Level(9);
    Word* odd = SubmitOneAway();
    Seconds(0.5);
    PayForReveal();

    EXPECT_EQ(user->Coin(), 0);
    EXPECT_TRUE(Outlined(*odd));
    EXPECT_EQ(OutlinedCount(), 1) << "only the odd tile";
    EXPECT_EQ(LastEvent("sink")["reason"], "wrong_word");
    // The two waits bracket the three seconds: the outline is still there at 2.9 and gone by 3.1.
    Seconds(2.9);
    EXPECT_TRUE(Outlined(*odd));
    Seconds(0.2);
    EXPECT_FALSE(Outlined(*odd)) << "gone after three seconds";
}

TEST_F(WrongWordTest, AfterPayingTheToastClosesOnlyWhileAnotherRevealIsAffordable) {
    struct Row {
        const char* name;
        int coins;
        bool closes;
    };
    // After paying 100, 200 coins leave 100, enough for another reveal, so the toast closes. 150
    // leave 50 and 100 leave 0, and in both cases it stays open.
    for (const Row row : {Row{"the price left over", 200, true}, Row{"less than the price left", 150, false},
                          Row{"nothing left", 100, false}}) {
        Again();
        user->SetCoin(row.coins);
        Level(9);
        SubmitOneAway();
        Seconds(0.5);
        // Toast() turns null as soon as closing begins, while this Ref turns false only once the
        // object is destroyed. Both are needed to tell the two moments apart.
        engine::Ref<ShowWrongAnswer> toast = Toast();
        PayForReveal();
        EXPECT_EQ(user->Coin(), row.coins - 100) << row.name;
        EXPECT_EQ(OutlinedCount(), 1) << row.name;
        EXPECT_EQ(Toast() == nullptr, row.closes) << row.name;
        Seconds(0.5);
        EXPECT_EQ(!toast, row.closes) << row.name << ": a closed toast is destroyed after shrinking";
    }
}

TEST_F(WrongWordTest, TooFewCoinsRevealNothingAndLeaveTheToastOpen) {
    // One coin below the price of 100, the closest amount that must be refused.
    user->SetCoin(99);
    Level(9);
    SubmitOneAway();
    Seconds(0.5);
    PayForReveal();
    Seconds(0.5);
    EXPECT_EQ(user->Coin(), 99);
    EXPECT_EQ(OutlinedCount(), 0);
    EXPECT_EQ(LastEvent("out_of_coins")["reason"], "wrong_word");
    ASSERT_NE(Toast(), nullptr);
    EXPECT_FALSE(Toast()->IsClosing());
    // The level's store opens to sell the missing coins.
    auto* store = game::PopupService::GetPopup<game::StorePopup>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Visible());
}

TEST_F(WrongWordTest, ATileTapClosesTheToast) {
    user->SetCoin(500);
    Level(9);
    Word* odd = SubmitOneAway();
    Seconds(0.5);
    engine::Ref<ShowWrongAnswer> toast = Toast();
    // The odd tile is still selected from the submission, so this tap deselects it. Tapping it
    // again later restores the same four tiles.
    Tap(odd);
    EXPECT_EQ(Toast(), nullptr);
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->IsClosing());
    Seconds(0.5);
    EXPECT_FALSE(toast) << "destroyed once it shrank away";

    // The same one-away again: a new toast, and a reveal tapped while it shrinks costs nothing.
    Tap(odd);
    manager->SubmitButtonClick();
    toast = Toast();
    ASSERT_TRUE(toast);
    Seconds(0.5);
    Tap(odd);
    Press(*toast->_showButton);
    EXPECT_EQ(user->Coin(), 500);
    EXPECT_EQ(OutlinedCount(), 0);
}

TEST_F(WrongWordTest, AFoundGroupAndLeavingTheLevelCloseAnOpenToast) {
    Level(9);
    SubmitOneAway();
    engine::Ref<ShowWrongAnswer> toast = Toast();
    ASSERT_TRUE(toast);
    // The Skip booster finds a group with the toast still up.
    for (Word* tile : Tiles()) {
        // The selection is changed directly because a tile tap would close the toast by itself.
        // This way the found group is the only thing that can close it.
        if (tile->IsSelected()) tile->SetSelected(false, false);
    }
    for (Word* tile : OfGroup(3)) tile->SetSelected(true, false);
    manager->SubmitButtonClick();
    EXPECT_EQ(Toast(), nullptr);
    EXPECT_TRUE(toast->IsClosing());

    Seconds(2);
    // Group 3 has been found by now, so the second near miss is built from groups 1 and 2.
    SubmitOneAway(1, 2);
    toast = Toast();
    ASSERT_TRUE(toast);
    manager->OnReceiveMessage(game::GoToMenuSubscriberMessage{"settings", "quit_game"});
    EXPECT_TRUE(toast->IsClosing());
}

TEST_F(WrongWordTest, AToastMessageReportsItsShowButtonAndItsCloseButtonDestroysIt) {
    engine::GameObject* object = nullptr;
    game::ToastMessage* toast = nullptr;
    game::UIButton* show = nullptr;
    game::UIButton* close = nullptr;
    {
        // The buttons and the price text are wired to the toast before the build scope ends, so it
        // has all its references when it begins to run.
        engine::Engine::BuildScope build(*engine);
        object = engine::GameObject::Create("ToastMessage", canvas);
        const auto button = [object](const char* name) {
            engine::GameObject* child = engine::GameObject::Create(name, object);
            child->AddComponent<engine::ui::Button>();
            return child->AddComponent<game::UIButton>();
        };
        show = button("Show");
        close = button("Close");
        toast = object->AddComponent<game::ToastMessage>();
        toast->_showButton = show;
        toast->_closeButton = close;
        toast->_priceText = engine::GameObject::Create("Price", object)->AddComponent<engine::ui::Text>();
    }
    int clicks = 0;
    // A click from the right toast adds 1 and one from any other adds 100, so a total of 1 proves
    // both the sender and the single call.
    toast->Click.Subscribe([&](game::ToastMessage& from) { clicks += &from == toast ? 1 : 100; });
    toast->SetPrice(100);
    EXPECT_EQ(toast->_priceText->GetText(), "100");
    Press(*show);
    EXPECT_EQ(clicks, 1);
    // The Ref outlives the object it points to and turns false on destruction, which is checked
    // one frame after the close press.
    engine::Ref<engine::GameObject> alive = object;
    Press(*close);
    Frame();
    EXPECT_FALSE(alive);
}

}  // namespace
