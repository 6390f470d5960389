#include <gtest/gtest.h>

#include <string>

#include "framework/purchasing/IAPStoreService.h"
#include "game/scenes/RewardTemplates.h"
#include "game/store/IapBoosterPackItem.h"
#include "game/store/PurchasedButton.h"
#include "game/theme/ThemedShots.h"
#include "support/Screenshot.h"
#include "tests/game/boosters/AddBoosterFixture.h"
#include "tests/game/store/StoreFixture.h"

namespace game_test {
namespace {

using game::RewardType;
using game::ThemeMode;

using test_support::Centre;
using test_support::Pixel;
using test_support::Shot;

bool IsButtonBlue(Pixel p) {
    return p.b > 200 && p.r < 120;
}
bool IsGreen(Pixel p) {
    return p.g > 150 && p.r < 130 && p.b < 140;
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

TEST_F(AddBoosterScreenshotTest, TheInAppPackRowUnderTheCoinOfferInBothThemes) {
    remote.values["Shop"] = R"({"IapBoosters": [{"id": "hint_pack", "rws": [{"type": 3, "A": 5}]}]})";
    LateStore purchases;
    purchases.Bind();
    for (const ThemeRow& row : Themes) {
        SCOPED_TRACE(row.name);
        Build(row.mode);
        framework::IAPStoreService::Initialize(&purchases, {});
        game::RegisterRewardTemplates();
        Open(RewardType::Hint);
        game::IapBoosterPackItem& pack = *popup->boosterPack;
        ASSERT_TRUE(pack.GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(pack.buyButton->Text(), LateStore::Price);
        ASSERT_EQ(pack.rewardsTransform->GetGameObject().ChildCount(), 1u) << "the pack's reward view";
        const Shot shot(std::string("add_booster_pack_") + row.name);
        ASSERT_TRUE(shot.Ok());
        // The row's card follows the theme, the price sits on the green buy button, and the
        // reward view at the row's left shows the green hint icon.
        const engine::Vector2 title = Centre(pack.textAdapter->GetGameObject());
        EXPECT_TRUE(row.looks(shot.At(title + engine::Vector2{0, 70})));
        EXPECT_TRUE(IsGreen(shot.At(Centre(pack.buyButton->GetGameObject()) + engine::Vector2{-100, 0})));
        EXPECT_TRUE(IsGreen(shot.At(Centre(pack.rewardsTransform->GetGameObject()) + engine::Vector2{-30, 30})));
    }
}

}  // namespace
}  // namespace game_test
