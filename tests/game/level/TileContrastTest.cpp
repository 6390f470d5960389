#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/theme/ThemedShots.h"

namespace {

double Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(engine::Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// 1 for equal colours, 21 for black on white; 4.5 is the least for text to be read with ease.
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class TileContrastTest : public game_testing::LevelFixture {};

// In both looks a tile's word reads on its tile whether the tile is plain, selected, lit by Link
// or both.
TEST_F(TileContrastTest, TheWordReadsOnItsTileInEveryStateAndLook) {
    struct State {
        const char* name;
        bool selected, linked;
    };
    const State states[] = {
        {"plain", false, false}, {"selected", true, false}, {"linked", false, true}, {"selected and linked", true, true}};
    for (std::size_t i = 0; i < std::size(game_test::Themes); ++i) {
        const game_test::ThemeRow& theme = game_test::Themes[i];
        SCOPED_TRACE(theme.name);
        if (i > 0) Again();
        game::ThemeManager::SetTheme(theme.mode);
        Play(1);
        Seconds(1);
        for (std::size_t s = 0; s < std::size(states); ++s) {
            const State& state = states[s];
            game::Word* tile = OfGroup(static_cast<int>(s))[0];
            if (state.selected) Tap(tile);
            tile->SetHasConnection(state.linked);
        }
        Seconds(1);  // the colour fades are over
        for (std::size_t s = 0; s < std::size(states); ++s) {
            const State& state = states[s];
            game::Word* tile = OfGroup(static_cast<int>(s))[0];
            ASSERT_EQ(tile->IsSelected(), state.selected) << state.name;
            ASSERT_EQ(tile->HasConnection(), state.linked) << state.name;
            const engine::Color text = tile->_txt->GetColor(), fill = tile->_image->GetColor();
            EXPECT_GE(Contrast(text, fill), 4.5) << state.name;
        }
    }
}

}  // namespace
