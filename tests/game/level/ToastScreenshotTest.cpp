#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/UiQuery.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "game/level/LevelRewardComponent.h"
#include "game/rewards/Reward.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/LevelTemplates.h"
#include "game/theme/ThemeManager.h"
#include "tests/game/level/ToastFixture.h"

namespace {

// A token whose icon is a white disc.
class Token : public game::Reward {
public:
    explicit Token(int amount) { Amount = amount; }
    game::RewardType Type() const override { return game::RewardType::WordPointReward; }
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken) override {
        co_return engine::render::Shapes::Circle(64);
    }

protected:
    void OnExecuted(bool) override {}
    void SendAnalytics() override {}
};

// The wrong-word toast in both themes and a rising reward label, rendered off-screen.
class ToastScreenshotTest : public game_testing::ToastFixture {
protected:
    // Renders the screen to the build's screenshots folder and reads it back as RGBA.
    SDL_Surface* Shoot(const std::string& name) {
        const std::string path = std::string(QUADRELLE_BINARY_DIR) + "/screenshots/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::remove(path);
        if (!engine::render::RenderSystem::Current().Screenshot(path)) return nullptr;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return image;
    }
    static SDL_Color Pixel(SDL_Surface* image, engine::Vector2 at) {
        const int x = static_cast<int>(at.x), y = image->h - 1 - static_cast<int>(at.y);
        const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    static bool Near(SDL_Color pixel, engine::Color colour) {
        const auto close = [](Uint8 a, float b) { return std::abs(a - b * 255) < 12; };
        return close(pixel.r, colour.r) && close(pixel.g, colour.g) && close(pixel.b, colour.b);
    }
    static engine::Vector2 Centre(engine::GameObject& object) {
        return engine::automation::UiQuery::ScreenRect(object).Center();
    }
};

TEST_F(ToastScreenshotTest, TheToastOffersTheRevealInTheLightAndTheDarkTheme) {
    struct Row {
        const char* file;
        game::ThemeMode theme;
        engine::Color button;
    };
    for (const Row row :
         {Row{"wrong_word_toast_light.png", game::ThemeMode::Light, game::dialog::MainButtonColor.light},
          Row{"wrong_word_toast_dark.png", game::ThemeMode::Dark, game::dialog::MainButtonColor.dark}}) {
        Again();
        game::ThemeManager::SetTheme(row.theme);
        AddLevel(9, {"g0", "g1", "g2", "g3"});
        PlayWithToast(9);
        Seconds(1);
        SubmitOneAway();
        Seconds(0.6);
        ASSERT_NE(manager->ToastObject(), nullptr) << row.file;
        SDL_Surface* image = Shoot(row.file);
        ASSERT_NE(image, nullptr) << row.file;
        engine::GameObject& reveal = manager->ToastObject()->_showButton->GetGameObject();
        EXPECT_TRUE(Near(Pixel(image, Centre(reveal) + engine::Vector2{-35, 0}), row.button))
            << row.file << ": the reveal button between its coin and its price";
        SDL_FreeSurface(image);
    }
}

TEST_F(ToastScreenshotTest, AFoundTileRewardRisesAsALabel) {
    game::ThemeManager::SetTheme(game::ThemeMode::Dark);
    PlayWithToast(1);
    Seconds(1);
    std::vector<std::shared_ptr<game::Reward>> tokens{std::make_shared<Token>(3)};
    OfGroup(1)[1]->rewardsManager->InsertRewards(tokens);
    for (game::Word* tile : OfGroup(1)) Tap(tile);
    manager->SubmitButtonClick();
    Seconds(0.6);
    ASSERT_EQ(ActiveLabels().size(), 1u);
    SDL_Surface* image = Shoot("reward_label_rising.png");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(
        Near(Pixel(image, Centre(ActiveLabels().front()->Icon()->GetGameObject())), engine::Color::White()))
        << "the label's icon";
    SDL_FreeSurface(image);
}

}  // namespace
