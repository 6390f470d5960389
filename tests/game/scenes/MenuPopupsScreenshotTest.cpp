#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/files/Paths.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "game/icons/IconTables.h"
#include "game/lives/LifeButton.h"
#include "game/lives/MenuPopupFixture.h"
#include "game/lives/OutOfLivesPopup.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/MenuPopups.h"
#include "game/theme/ThemeManager.h"
#include "game/theme/ThemedImageColor.h"
#include "support/Screenshot.h"

namespace game_test {
namespace {

using game::ThemeMode;
using test_support::Pixel;
using test_support::Shot;

bool IsLight(Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 190;
}
bool IsDark(Pixel p) {
    return p.r < 70 && p.g < 70 && p.b < 80;
}
bool IsHeart(Pixel p) {
    return p.r > 180 && p.g < 120 && p.b < 130;
}

struct ThemeRow {
    const char* name;
    ThemeMode mode;
    bool (*looks)(Pixel);
};
constexpr ThemeRow Themes[] = {{"light", ThemeMode::Light, IsLight}, {"dark", ThemeMode::Dark, IsDark}};

// The menu's dialogs over a plain themed background, with the real icons.
class MenuPopupsScreenshotTest : public MenuPopupFixture {
public:
    void Build(ThemeMode mode) {
        Restart();
        engine::Paths::SetStreamingAssetsPath(QUADRELLE_SOURCE_ASSETS);
        game::RegisterIconTables();
        game::ThemeManager::UseStore(store);
        game::ThemeManager::SetCurrent(mode);
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* background = engine::GameObject::Create("Background", canvas);
        background->Transform().Stretch();
        background->SetSiblingIndex(0);
        background->AddComponent<engine::ui::Image>();
        auto* themed = background->AddComponent<game::ThemedImageColor>();
        themed->light = engine::Color::FromBytes(236, 230, 214);
        themed->dark = engine::Color::FromBytes(22, 24, 34);
        settings = game::BuildSettingsPopup(popups);
        outOfLives = game::BuildOutOfLivesPopup(popups);
    }
    void Open(game::BasePopup& popup) {
        popup.Show(false);
        Seconds(1);
        ASSERT_TRUE(popup.Visible());
    }

    game::SettingsPopup* settings = nullptr;
    game::OutOfLivesPopup* outOfLives = nullptr;
};

TEST_F(MenuPopupsScreenshotTest, TheSettingsAndTheOutOfLivesPopupInBothThemes) {
    for (const ThemeRow& row : Themes) {
        SCOPED_TRACE(row.name);
        Build(row.mode);
        Ready();
        Open(*settings);
        {
            const Shot shot(std::string("settings_") + row.name);
            ASSERT_TRUE(shot.Ok());
            // The panel between the switch rows and the buttons, the dimmed screen above it.
            EXPECT_TRUE(row.looks(shot.At(540, 560)));
            EXPECT_LT(shot.At(40, 1880).r, 110);
        }
        settings->Hide(true);
        user->SetLife(0);
        Open(*outOfLives);
        {
            const Shot shot(std::string("out_of_lives_") + row.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(row.looks(shot.At(200, 820)));
        }
        // Mid-purchase: the first heart has filled.
        user->SetCoin(game_test::MenuPopupFixture::LifePrice);
        Press(*outOfLives->fillButton);
        Seconds(0.9);
        const Shot shot(std::string("out_of_lives_filling_") + row.name);
        ASSERT_TRUE(shot.Ok());
        const engine::Vector3 heart = outOfLives->hearts[0]->Transform().Position();
        EXPECT_TRUE(IsHeart(shot.At(static_cast<int>(heart.x), static_cast<int>(heart.y))));
    }
}

}  // namespace
}  // namespace game_test
