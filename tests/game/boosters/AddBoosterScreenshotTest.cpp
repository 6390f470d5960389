#include <gtest/gtest.h>

#include <string>

#include "game/theme/ThemedShots.h"
#include "support/Screenshot.h"
#include "tests/game/boosters/AddBoosterFixture.h"

namespace game_test {
namespace {

using game::RewardType;
using game::ThemeMode;

using test_support::Pixel;
using test_support::Shot;

bool IsButtonBlue(Pixel p) {
    return p.b > 200 && p.r < 120;
}

// The popup over a plain themed background, with the real icons.
class AddBoosterScreenshotTest : public AddBoosterFixture {
public:
    void Build(ThemeMode mode) {
        Restart();
        UseShippedLooks(store, mode);
        {
            engine::Engine::BuildScope build(*engine);
            ThemedBackground(canvas);
        }
        AddBoosterFixture::Build();
    }
};

TEST_F(AddBoosterScreenshotTest, OutOfHintWithItsCoinOfferAndOutOfLifeWithoutInBothThemes) {
    for (const ThemeRow& row : Themes) {
        SCOPED_TRACE(row.name);
        Build(row.mode);
        const auto standIn = popup->image->GetSprite();
        Open(RewardType::Hint);
        EXPECT_NE(popup->image->GetSprite(), standIn) << "the hint icon arrived";
        {
            const Shot shot(std::string("add_booster_hint_") + row.name);
            ASSERT_TRUE(shot.Ok());
            const engine::Vector3 buy = popup->buyButton->Transform().Position();
            const engine::Vector3 text = popup->description2Text->Transform().Position();
            // The panel beside the explanation, the buy button left of its label, the dimmed top.
            EXPECT_TRUE(row.looks(shot.At(static_cast<int>(text.x) - 400, static_cast<int>(text.y))));
            EXPECT_TRUE(IsButtonBlue(shot.At(static_cast<int>(buy.x) - 280, static_cast<int>(buy.y))));
            EXPECT_LT(shot.At(40, 1880).r, 110);
        }
        popup->Hide(true);
        Open(RewardType::Life);
        const Shot shot(std::string("add_booster_life_") + row.name);
        ASSERT_TRUE(shot.Ok());
        // No pack size, no explanation, no coin offer: the panel closes up below the icon.
        const engine::Vector3 icon = popup->image->Transform().Position();
        EXPECT_TRUE(row.looks(shot.At(540, static_cast<int>(icon.y) - 150)));
        EXPECT_LT(shot.At(540, static_cast<int>(icon.y) - 260).r, 110);
    }
}

}  // namespace
}  // namespace game_test
