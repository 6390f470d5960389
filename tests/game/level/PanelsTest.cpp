/*
 * Checks the hint panel, which names a topic and closes at the next tile tap, and the hearts that
 * appear in turn when lives are filled. Play has to come first, since the tests create the panel
 * and the hearts on the canvas themselves and hand them to the manager it built.
 */
#include <gtest/gtest.h>

#include "engine/render/HtmlColor.h"
#include "game/config/Config.h"
#include "game/level/HintPanel.h"
#include "game/scenes/LevelTemplates.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::HintPanel;
using game::Word;

class PanelsTest : public game_testing::LevelFixture {};

TEST_F(PanelsTest, AHintNamesTheTopicAsWrittenUntilTheNextTap) {
    Play(1);
    Seconds(1);
    Word* owl = OfGroup(0)[0];
    auto* hint = engine::Instantiate<HintPanel>(game::level_templates::HintPanel(), canvas);
    ASSERT_NE(hint, nullptr);
    hint->ShowHint(*owl);
    // Handing the panel to the manager is what lets the tile tap below close it.
    manager->SetHintPanel(hint);
    EXPECT_EQ(hint->hintText->GetText(), "Birds") << "not upper-cased";
    EXPECT_TRUE(owl->HasHint());
    EXPECT_EQ(hint->backgroundImage->GetColor(), owl->levelData->color);
    game::ThemeManager::SetTheme(game::ThemeMode::Dark);
    EXPECT_EQ(hint->backgroundImage->GetColor(),
              *engine::render::HtmlColor::Parse(game::Config::DarkColors()[0]))
        << "an open hint follows the theme";

    int closed = 0;
    hint->Closed.Subscribe([&](HintPanel&) { ++closed; });
    Tap(OfGroup(1)[0]);
    // The manager lets go of the panel at once, while the Closed event is checked after half a
    // second and must have come exactly once.
    EXPECT_EQ(manager->OpenHintPanel(), nullptr);
    Seconds(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(owl->HasHint()) << "the tile keeps its mark";
}

TEST_F(PanelsTest, LivesAreNotedAndTheirHeartsComeInOneByOne) {
    Play(1);
    std::vector<engine::GameObject*> hearts;
    for (int i = 0; i < 3; ++i) {
        hearts.push_back(engine::GameObject::Create("Heart" + std::to_string(i), canvas));
        hearts.back()->SetActive(false);
        manager->mistakeHearts.emplace_back(hearts.back());
    }
    // A leftover value is planted so that its removal by FillLives can be seen.
    store->Device().SetInt("mistake_time", 99);
    manager->FillLives(2);
    EXPECT_EQ(store->Device().GetInt("mistake", -1), 3);
    EXPECT_FALSE(store->Device().HasKey("mistake_time"));
    struct Row {
        double at;
        std::vector<bool> shown;
    };
    double now = 0;
    for (const Row& row :
         {Row{0.65, {false, false, false}}, Row{0.75, {true, false, false}}, Row{1.2, {true, true, false}}}) {
        // The times in the rows count from the FillLives call, so each step waits for the
        // difference: 0.65, then 0.1, then 0.45 seconds.
        Seconds(row.at - now);
        now = row.at;
        for (std::size_t i = 0; i < hearts.size(); ++i)
            EXPECT_EQ(hearts[i]->ActiveSelf(), row.shown[i]) << row.at << " s, heart " << i;
    }
    EXPECT_FLOAT_EQ(hearts[0]->Transform().LocalScale().x, 1) << "each heart settles from twice its size";
}

}  // namespace
