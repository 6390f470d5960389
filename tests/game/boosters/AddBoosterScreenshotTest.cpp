#include <gtest/gtest.h>

#include <string>

#include "engine/files/Paths.h"
#include "engine/ui/Image.h"
#include "game/icons/IconTables.h"
#include "game/theme/ThemeManager.h"
#include "game/theme/ThemedImageColor.h"
#include "support/Screenshot.h"
#include "tests/game/boosters/AddBoosterFixture.h"

namespace game_test {
namespace {

using game::RewardType;
using game::ThemeMode;

using test_support::Pixel;
using test_support::Shot;

bool IsLight(Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 190;
}
bool IsDark(Pixel p) {
    return p.r < 70 && p.g < 70 && p.b < 80;
}
bool IsButtonBlue(Pixel p) {
    return p.b > 200 && p.r < 120;
}

struct ThemeRow {
    const char* name;
    ThemeMode mode;
    bool (*looks)(Pixel);
};
constexpr ThemeRow Themes[] = {{"light", ThemeMode::Light, IsLight}, {"dark", ThemeMode::Dark, IsDark}};

// The popup over a plain themed background, with the real icons.
class AddBoosterScreenshotTest : public AddBoosterFixture {
public:
    void Build(ThemeMode mode) {
        Restart();
        engine::Paths::SetStreamingAssetsPath(QUADRELLE_SOURCE_ASSETS);
        game::RegisterIconTables();
        game::ThemeManager::UseStore(store);
        game::ThemeManager::SetCurrent(mode);
        {
            engine::Engine::BuildScope build(*engine);
            engine::GameObject* background = engine::GameObject::Create("Background", canvas);
            background->Transform().Stretch();
            background->SetSiblingIndex(0);
            background->AddComponent<engine::ui::Image>();
            auto* themed = background->AddComponent<game::ThemedImageColor>();
            themed->light = engine::Color::FromBytes(236, 230, 214);
            themed->dark = engine::Color::FromBytes(22, 24, 34);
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
