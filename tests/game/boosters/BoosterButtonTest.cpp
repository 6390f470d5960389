/*
 * Taps booster buttons in the row built by the fixture and checks what follows: lock state,
 * labels, stock, analytics events and shaking. A typical case builds the row, sets the stock on
 * the player record, opens a button at a level and taps it. The fixture keeps a record for each
 * button of what its controller callback was asked and how often its use was executed. Tables of
 * member pointers run the same steps over several buttons, so records and counters are reset or
 * compared with a baseline between rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/ui/UIButton.h"
#include "tests/game/boosters/BoosterFixture.h"

namespace game::testing {
namespace {

using Pick = BoosterButton* BoosterRow::*;

// An unset reference counts as hidden, so a false result does not prove that the object exists.
// The check reads the object's own active flag and ignores its parents.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveSelf();
}

class BoosterButtonTest : public BoosterFixture {};

// The levels sit around each threshold: Skip opens at 13, so 12 must be locked and 13 open. The
// label text is expected in both states, because it is set even while the label is hidden.
TEST_F(BoosterButtonTest, EachBoosterOpensOnTheFirstLevelAtItsUnlockLevel) {
    struct Row {
        const char* name;
        Pick button;
        int level;
        bool open;
        const char* lockText;
    };
    const Row rows[] = {
        {"Hint below", &BoosterRow::hint, 4, false, "Lvl 5"},
        {"Hint at", &BoosterRow::hint, 5, true, "Lvl 5"},
        {"Skip below", &BoosterRow::pass, 12, false, "Lvl 13"},
        {"Skip at", &BoosterRow::pass, 13, true, "Lvl 13"},
        {"Link below", &BoosterRow::connect, 9, false, "Lvl 10"},
        {"Link above", &BoosterRow::connect, 11, true, "Lvl 10"},
    };
    Build();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The loop variable hides the fixture's row member, so the member needs this-> to be
        // reached.
        BoosterButton& button = *(this->row.*row.button);
        Open(button, row.level, 3);
        EXPECT_EQ(button.IsUnlocked(), row.open);
        EXPECT_EQ(button.Enabled(), row.open);
        EXPECT_EQ(button.Interactable(), row.open);
        EXPECT_EQ(Shown(button.lockIcon), !row.open);
        EXPECT_EQ(button.unlockTextLevel->GetGameObject().ActiveSelf(), !row.open);
        EXPECT_EQ(button.unlockTextLevel->GetText(), row.lockText);
        EXPECT_EQ(Shown(button.icon), row.open);
        EXPECT_EQ(Shown(button.boosterAmountText), row.open);
        EXPECT_FALSE(Shown(button.boosterFreeText));
        // The stock of 3 must arrive at the collector even when the button is locked and shows no
        // amount.
        EXPECT_EQ(button.collector->Amount(), 3);
    }
}

TEST_F(BoosterButtonTest, TheMagnifierOpensAtItsConfiguredLevelAndShowsNoCount) {
    // This replaces the fixture's unlock level of 20 and has to come before the row is built: the
    // label is expected to read the new level before the button is opened.
    RemoteConfig::SetGameConfig(std::make_shared<RemoteConfig::IntMap>(
        RemoteConfig::IntMap{{"magnifier_unlock_level", 7}, {"magnifier_required_points", 5}}));
    Build();
    MagnifierBoosterButton& magnifier = *row.magnifier;
    EXPECT_EQ(magnifier.unlockTextLevel->GetText(), "Lvl 7");
    Open(magnifier, 6, 0);
    EXPECT_FALSE(magnifier.IsUnlocked());
    EXPECT_TRUE(Shown(magnifier.lockIcon));
    EXPECT_FALSE(Shown(magnifier.icon));
    Open(magnifier, 7, 0);
    EXPECT_TRUE(magnifier.IsUnlocked());
    EXPECT_FALSE(Shown(magnifier.lockIcon));
    EXPECT_TRUE(Shown(magnifier.icon));
    // This tests the reference itself: the Magnifier has no amount label at all, not a hidden one.
    EXPECT_FALSE(magnifier.boosterAmountText) << "the bar shows the points";
}

// The stock of each counted booster, read and written on the player record.
struct Stock {
    const char* name;
    Pick button;
    std::function<int(const User&)> get;
    std::function<void(User&, int)> set;
};
// The names double as the expected "type" of the sink event, so renaming one breaks the charge
// test.
const Stock Stocks[] = {
    {"hint", &BoosterRow::hint, &User::Hint, &User::SetHint},
    {"pass", &BoosterRow::pass, &User::Pass, &User::SetPass},
    {"connect", &BoosterRow::connect, &User::Connect, &User::SetConnect},
};

// The answer's first flag says the booster was applied, the second that the use was free. From a
// stock of 3, {true, false} leaves 2 and logs one sink event, while {true, true} executes but
// leaves 3 and logs none.
TEST_F(BoosterButtonTest, OnlyAnAppliedPaidUseIsChargedAndItCostsExactlyOne) {
    struct Row {
        const char* name;
        BoosterButton::Result answer;
        int spent;
        int executed;
    };
    const Row rows[] = {
        {"applied and paid", {true, false}, 1, 1},
        {"not applied", {false, false}, 0, 0},
        {"applied and free", {true, true}, 0, 1},
    };
    Build();
    for (const Stock& stock : Stocks) {
        BoosterButton& button = *(row.*stock.button);
        for (const Row& case_ : rows) {
            SCOPED_TRACE(std::string(stock.name) + ", " + case_.name);
            // The player record and the value shown by the button are separate, so both are set to
            // 3.
            stock.set(*user, 3);
            Open(button, 20, 3);
            Booster& booster = Of(button);
            // The record outlives a row of the table, so it is cleared here. Doing so after
            // opening works because the callback looks the record up when it is called.
            booster = Booster{};
            booster.answer = case_.answer;
            // Logged events pile up over the whole test, so only the difference across the tap
            // counts.
            const int sinks = Count("sink");
            Tap(button);
            EXPECT_EQ(booster.asked, std::vector<bool>{true}) << "asked once, with stock";
            EXPECT_EQ(stock.get(*user), 3 - case_.spent);
            EXPECT_EQ(booster.executed, case_.executed);
            EXPECT_EQ(Count("sink") - sinks, case_.spent);
            if (case_.spent == 1) {
                const auto sink = LastEvent("sink");
                EXPECT_EQ(sink["type"], stock.name);
                EXPECT_EQ(sink["amount"], 1);
            }
        }
    }
}

// The second callback switches the button off during the use, and the click is then left out. The
// stock still goes from 3 to 2 to 1, so the charge does not depend on the button staying
// interactable.
TEST_F(BoosterButtonTest, APaidUseClicksUnlessTheControllerHeldTheButtonOff) {
    Build();
    BoosterButton& hint = *row.hint;
    user->SetHint(3);
    int clicks = 0;
    hint.Click.Subscribe([&clicks](UIButton&) { ++clicks; });
    Open(hint, 20, 3);
    Tap(hint);
    EXPECT_EQ(clicks, 1);

    // As the hint panel does while it is open.
    hint.Initialize(
        [&hint](bool) {
            hint.SetInteractable(false);
            return BoosterButton::Result{true, false};
        },
        20);
    Tap(hint);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(user->Hint(), 1) << "charged all the same";
}

TEST_F(BoosterButtonTest, AFreeUseRaisesExecutedWithoutClickAndLeavesTheStock) {
    Build();
    for (const Stock& stock : Stocks) {
        // Holding 0 shows that a free use needs no stock: the controller is still asked with true,
        // where an unpaid Hint without stock is asked with false.
        for (const int held : {0, 2}) {
            SCOPED_TRACE(std::string(stock.name) + " holding " + std::to_string(held));
            BoosterButton& button = *(row.*stock.button);
            stock.set(*user, held);
            Open(button, 20, held);
            button.SetIsFree(true);
            EXPECT_TRUE(Shown(button.boosterFreeText));
            EXPECT_FALSE(Shown(button.boosterAmountText));
            Booster& booster = Of(button);
            booster = Booster{};
            int clicks = 0;
            const auto token = button.Click.Subscribe([&clicks](UIButton&) { ++clicks; });
            const int sinks = Count("sink");
            Tap(button);
            // The listener refers to a counter local to this pass, and the next pass taps the same
            // button, so a listener left behind would write to a dead variable.
            button.Click.Unsubscribe(token);
            EXPECT_EQ(booster.asked, std::vector<bool>{true});
            EXPECT_EQ(booster.executed, 1);
            EXPECT_EQ(stock.get(*user), held);
            EXPECT_EQ(Count("sink"), sinks);
            EXPECT_EQ(clicks, 0);
            button.SetIsFree(false);
            EXPECT_FALSE(Shown(button.boosterFreeText));
            EXPECT_TRUE(Shown(button.boosterAmountText));
        }
    }
}

// Without stock, Hint asks its controller with false and offers more if that is not applied. Link
// and Skip go straight to the offer, so their answer of {true, false} must never be used.
TEST_F(BoosterButtonTest, WithNoStockOnlyAShownHintRepeatsAndTheRestAskForMore) {
    struct Row {
        const char* name;
        Pick button;
        BoosterButton::Result answer;
        std::vector<bool> asked;
        int executed;
        bool offered;
    };
    const Row rows[] = {
        {"Hint on a tile that shows its hint", &BoosterRow::hint, {true, true}, {false}, 1, false},
        {"Hint on a fresh tile", &BoosterRow::hint, {false, false}, {false}, 0, true},
        {"Link", &BoosterRow::connect, {true, false}, {}, 0, true},
        {"Skip", &BoosterRow::pass, {true, false}, {}, 0, true},
    };
    Build();
    user->SetHint(0);
    user->SetConnect(0);
    user->SetPass(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoosterButton& button = *(this->row.*row.button);
        Open(button, 20, 0);
        Booster& booster = Of(button);
        booster = Booster{};
        booster.answer = row.answer;
        // The offer is observed through a warning in the log, counted from a baseline because
        // earlier rows leave theirs behind.
        const int offers = Warnings("No popup sells more");
        Tap(button);
        EXPECT_EQ(booster.asked, row.asked);
        EXPECT_EQ(booster.executed, row.executed);
        EXPECT_EQ(Warnings("No popup sells more") - offers, row.offered ? 1 : 0);
        EXPECT_EQ(Count("sink"), 0);
    }
}

// The second tap comes 0.3 s after the first. At 0.5 s from the first tap the button must still
// shake, being 0.2 s into the new shake, and 0.3 s later it must be still.
TEST_F(BoosterButtonTest, ARefusedTapShakesAndASecondOneStartsTheShakeAgain) {
    Build();
    BoosterButton& hint = *row.hint;
    user->SetHint(3);
    Open(hint, 4, 3);
    engine::RectTransform& rect = hint.GetRectTransform();
    const engine::Vector3 home = rect.Position();
    // The tilt shows that the shake ends at rotation 0 and does not return to the angle the button
    // had before.
    rect.SetLocalRotation(12);
    Tap(hint);
    EXPECT_TRUE(hint.IsShaking());
    StepSeconds(0.1);
    EXPECT_NE(rect.Position(), home) << "the shake moves the button";
    StepSeconds(0.2);
    Tap(hint);
    StepSeconds(0.2);
    EXPECT_TRUE(hint.IsShaking()) << "the first shake would have ended by now";
    StepSeconds(0.3);
    EXPECT_FALSE(hint.IsShaking());
    EXPECT_EQ(rect.Position(), home);
    EXPECT_FLOAT_EQ(rect.LocalRotation(), 0);
    EXPECT_TRUE(Of(hint).asked.empty());
    EXPECT_EQ(Of(hint).executed, 0);
    EXPECT_EQ(user->Hint(), 3);

    // Open, but held off while its panel is up.
    Open(hint, 5, 3);
    hint.SetInteractable(false);
    Tap(hint);
    EXPECT_TRUE(hint.IsShaking());
    // Opening again does not clear the record, so this covers the refused taps on the locked
    // button as well.
    EXPECT_TRUE(Of(hint).asked.empty());
}

TEST_F(BoosterButtonTest, ABoosterWithoutAnUnlockLevelStaysLockedWithOneLogLine) {
    Build();
    BoosterButton& button = *row.hint;
    // The type changes after the build and before the button is opened, so the unlock level is
    // looked up for a type that has none. Even level 5000 must not open it.
    button.type = ConsumerType::Life;
    Open(button, 5000, 3);
    EXPECT_FALSE(button.IsUnlocked());
    EXPECT_FALSE(button.Enabled());
    EXPECT_TRUE(Shown(button.lockIcon));
    Tap(button);
    EXPECT_TRUE(button.IsShaking());
    EXPECT_TRUE(Of(button).asked.empty());
    // Counted after the opening, the state queries and the tap, so a warning repeated by each
    // lookup would fail here.
    EXPECT_EQ(Warnings("life_unlock_level"), 1);
}

}  // namespace
}  // namespace game::testing
