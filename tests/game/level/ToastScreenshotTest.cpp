/*
 * Renders the wrong-word toast in both themes and the label that rises for a found tile's reward,
 * then checks single pixels of the shots. Both tests play the level with the toast, submit four
 * tiles and wait before the shot, so the animation has time to bring its object into view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shapes.h"
#include "game/level/LevelRewardComponent.h"
#include "game/rewards/Reward.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/LevelTemplates.h"
#include "game/theme/ThemeManager.h"
#include "support/Screenshot.h"
#include "tests/game/level/ToastFixture.h"

namespace {

using test_support::Centre;
using test_support::Near;
using test_support::Shot;

// A token whose icon is a white disc.
class Token : public game::Reward {
public:
    explicit Token(int amount) { Amount = amount; }
    game::RewardType Type() const override { return game::RewardType::WordPointReward; }
    engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(engine::CancellationToken) override {
        // Drawn from a shape with nothing awaited, so the icon needs no asset file.
        co_return engine::render::Shapes::Circle(64);
    }

protected:
    void OnExecuted(bool) override {}
    void SendAnalytics() override {}
};

// The wrong-word toast in both themes and a rising reward label, rendered off-screen.
class ToastScreenshotTest : public game_testing::ToastFixture {};

TEST_F(ToastScreenshotTest, TheToastOffersTheRevealInTheLightAndTheDarkTheme) {
    struct Row {
        const char* file;
        game::ThemeMode theme;
        engine::Color button;
    };
    for (const Row row :
         {Row{"wrong_word_toast_light", game::ThemeMode::Light, game::dialog::MainButtonColor.light},
          Row{"wrong_word_toast_dark", game::ThemeMode::Dark, game::dialog::MainButtonColor.dark}}) {
        // Each theme gets a fresh scene, and the theme is set before the scene is built so the
        // toast is made under it.
        Again();
        game::ThemeManager::SetTheme(row.theme);
        AddLevel(9, {"g0", "g1", "g2", "g3"});
        PlayWithToast(9);
        Seconds(1);
        SubmitOneAway();
        Seconds(0.6);
        ASSERT_NE(manager->ToastObject(), nullptr) << row.file;
        const Shot shot(row.file);
        ASSERT_TRUE(shot.Ok()) << row.file;
        engine::GameObject& reveal = manager->ToastObject()->_showButton->GetGameObject();
        EXPECT_TRUE(Near(shot.At(Centre(reveal) + engine::Vector2{-35, 0}), row.button))
            << row.file << ": the reveal button between its coin and its price";
    }
}

TEST_F(ToastScreenshotTest, AFoundTileRewardRisesAsALabel) {
    game::ThemeManager::SetTheme(game::ThemeMode::Dark);
    PlayWithToast(1);
    Seconds(1);
    std::vector<std::shared_ptr<game::Reward>> tokens{std::make_shared<Token>(3)};
    // The reward sits on one tile of the four, so the found group must bring up exactly one label.
    OfGroup(1)[1]->rewardsManager->InsertRewards(tokens);
    for (game::Word* tile : OfGroup(1)) Tap(tile);
    manager->SubmitButtonClick();
    // Long enough for the label to be out, and short enough for it not to have gone back to the
    // pool.
    Seconds(0.6);
    ASSERT_EQ(ActiveLabels().size(), 1u);
    const Shot shot("reward_label_rising");
    ASSERT_TRUE(shot.Ok());
    EXPECT_TRUE(
        Near(shot.At(Centre(ActiveLabels().front()->Icon()->GetGameObject())), engine::Color::White()))
        << "the label's icon";
}

}  // namespace
