/*
 * Builds the level screen with coin amounts from one to five digits and checks that the drawn text
 * stays on one line, clear of the icons beside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/ui/Text.h"
#include "support/UiLayout.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using engine::automation::UiQuery;
using test_support::Inked;
using test_support::Lines;
using test_support::Overlap;

class LevelHudLayoutTest : public game_testing::LevelFixture {};

// The level's coin pill keeps any amount on one line between its coin and its plus.
TEST_F(LevelHudLayoutTest, TheCoinAmountStaysOnOneLineBetweenTheCoinAndThePlus) {
    for (int coins : {5, 1000, 4705, 14000, 99999}) {
        SCOPED_TRACE(coins);
        // Set before Play, so the screen starts with this amount.
        user->SetCoin(coins);
        Play(1);
        Seconds(1);
        engine::GameObject* count = UiQuery::FindByPath("LevelScreen/CoinButton/Count");
        engine::GameObject* icon = UiQuery::FindByPath("LevelScreen/CoinButton/Icon");
        engine::GameObject* plus = UiQuery::FindByPath("LevelScreen/CoinButton/Plus");
        ASSERT_TRUE(count && icon && plus);
        ASSERT_EQ(count->GetComponent<engine::ui::Text>()->VisibleText(), std::to_string(coins));
        EXPECT_EQ(Lines(*count), 1);
        // The text's inked area is compared, not its whole rectangle.
        EXPECT_FALSE(Overlap(Inked(*count), UiQuery::ScreenRect(*icon))) << "under the coin";
        EXPECT_FALSE(Overlap(Inked(*count), UiQuery::ScreenRect(*plus))) << "under the plus";
        // Creates a new user and engine, so the next amount must be set after this.
        Again();
    }
}

}  // namespace
