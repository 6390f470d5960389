#include <gtest/gtest.h>

#include <string>

#include "engine/files/Files.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"
#include "game/chests/ChestOpenPopup.h"
#include "game/chests/ChestReward.h"
#include "game/lives/MenuPopupFixture.h"
#include "game/rewards/RewardsContainer.h"
#include "game/scenes/ChestPopups.h"
#include "game/scenes/RewardTemplates.h"
#include "game/theme/ThemedShots.h"
#include "game/ui/UIButton.h"
#include "support/Screenshot.h"

namespace game_test {
namespace {

using test_support::Shot;

// The chest popup over a plain themed background, closed and then opened, with the gold chest.
class ChestPopupScreenshotTest : public MenuPopupFixture {
public:
    void Build(game::ThemeMode mode) {
        Restart();
        UseShippedLooks(store, mode);
        game::RegisterRewardTemplates();
        engine::Engine::BuildScope build(*engine);
        ThemedBackground(canvas);
        popup = game::BuildChestOpenPopup(popups);
    }

    game::ChestOpenPopup* popup = nullptr;
};

TEST_F(ChestPopupScreenshotTest, AClosedAndAnOpenedChestInBothThemes) {
    const std::string svg =
        engine::Files::ReadAllText(std::string(QUADRELLE_SOURCE_ASSETS) + "/bundles/chests/chest_gold.svg");
    for (const ThemeRow& row : Themes) {
        SCOPED_TRACE(row.name);
        Build(row.mode);
        Ready();
        std::shared_ptr<game::Reward> read = game::Reward::JsonFamily().Read(engine::json::Value::parse(
            R"({"type": 9, "I": "daily", "O": "3", "Rl": {"type": 0, "Rws": [{"type": 0, "A": 250}, {"type": 3, "A": 2}]}})"));
        auto chest = std::dynamic_pointer_cast<game::ChestReward>(read);
        ASSERT_NE(chest, nullptr);
        popup->Initialize(*chest, chest->TakeGranted());
        popup->Show(false);
        Seconds(1);
        ASSERT_TRUE(popup->Visible());
        // No atlas in this scene: the picture the atlas would give.
        popup->image->SetSprite(engine::render::Sprite::FromSvg("chest_gold", svg));
        engine->StepFrames(1);
        {
            const Shot shot(std::string("chest_closed_") + row.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_LT(shot.At(40, 1880).r, 110) << "the screen behind is dimmed";
        }
        popup->openButton->Click.Raise(*popup->openButton);
        Seconds(1.6);
        ASSERT_TRUE(popup->continueButton->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(popup->rewardsContainer->Rewards().size(), 2u);
        const Shot shot(std::string("chest_opened_") + row.name);
        ASSERT_TRUE(shot.Ok());
    }
}

}  // namespace
}  // namespace game_test
