/*
 * Renders the booster row in the light and dark themes and compares single pixels with the
 * expected theme colours. Each theme gets a restarted fixture, an arranged row that shows several
 * button states at once, and a first picture. The Magnifier is then put short of full and tapped
 * for a second picture with its info bubble. Sample points are derived from the objects' screen
 * rectangles, so they follow the layout, but their small insets must stay clear of icons, digits
 * and rounded edges.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/files/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiParticleEmitter.h"
#include "game/icons/IconTables.h"
#include "game/theme/ThemedImageColor.h"
#include "support/Screenshot.h"
#include "tests/game/boosters/BoosterFixture.h"

namespace game::testing {
namespace {

using test_support::Near;
using test_support::Pixel;
using test_support::Shot;

// Looser than the default: the samples sit close to rounded edges and badges.
constexpr int Tolerance = 14;

// The colours expected at the sample points: an open button's place, the stock badge, the filled
// part of the Magnifier's bar and its info bubble.
struct ThemeRow {
    const char* name;
    ThemeMode mode;
    engine::Color place, badge, bar, bubble;
};
const ThemeRow Themes[] = {
    {"light", ThemeMode::Light, engine::Color::FromBytes(233, 228, 212),
     engine::Color::FromBytes(226, 76, 84), engine::Color::FromBytes(78, 146, 226),
     engine::Color::FromBytes(38, 40, 52)},
    {"dark", ThemeMode::Dark, engine::Color::FromBytes(46, 49, 64), engine::Color::FromBytes(236, 92, 100),
     engine::Color::FromBytes(96, 164, 240), engine::Color::FromBytes(238, 236, 230)},
};

class BoosterRowScreenshotTest : public BoosterFixture {
protected:
    // The row in every state at once: Hint free, Skip locked, a full Magnifier, Link with two.
    void Arrange(ThemeMode mode) {
        // The asset path, icon tables and theme are all set before the row is built.
        engine::Paths::SetStreamingAssetsPath(QUADRELLE_SOURCE_ASSETS);
        RegisterIconTables();
        ThemeManager::SetCurrent(mode);
        {
            engine::Engine::BuildScope build(*engine);
            engine::GameObject* background = engine::GameObject::Create("Background", canvas);
            background->Transform().Stretch();
            background->AddComponent<engine::ui::Image>();
            auto* themed = background->AddComponent<ThemedImageColor>();
            themed->light = engine::Color::FromBytes(247, 244, 236);
            themed->dark = engine::Color::FromBytes(23, 24, 31);
        }
        Build();
        // The player record gets the same 5 points that the button is opened with below; 5 is also
        // the number required, which makes the bar full.
        user->SetMagnifierPoint(5);
        Open(*row.hint, 20, 0);
        row.hint->SetIsFree(true);
        // One level below Skip's unlock level of 13, so it stays locked although it has stock.
        Open(*row.pass, 12, 1);
        Open(*row.magnifier, 20, 5);
        Open(*row.connect, 20, 2);
        // Gives the shine time to emit the particles counted later.
        StepSeconds(1);
    }
    static engine::Rect Screen(const engine::Ref<engine::GameObject>& object) {
        return engine::automation::UiQuery::ScreenRect(*object);
    }
    static engine::Rect Screen(engine::GameObject& object) {
        return engine::automation::UiQuery::ScreenRect(object);
    }
};

TEST_F(BoosterRowScreenshotTest, TheRowInBothThemesLockedOpenFreeAndFull) {
    for (const ThemeRow& theme : Themes) {
        SCOPED_TRACE(theme.name);
        // The test framework has already run SetUp once, so each pass tears down first. The last
        // SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // The records are keyed by the addresses of buttons that no longer exist; a new button at
        // the same address would inherit an old one.
        boosters.clear();
        Arrange(theme.mode);
        const Shot shot(std::string("booster_row_") + theme.name);
        ASSERT_TRUE(shot.Ok());

        // Each open place's lower-left corner, clear of its icon and badges; the locked one is dimmed.
        const auto corner = [&shot](BoosterButton& button) {
            const engine::Rect place = Screen(button.GetGameObject());
            return shot.At({place.x + 16, place.y + 16});
        };
        // The cast gives the list a single element type, which the compiler could not deduce from
        // two different pointer types.
        for (BoosterButton* open : {row.hint, static_cast<BoosterButton*>(row.magnifier), row.connect})
            EXPECT_TRUE(Near(corner(*open), theme.place, Tolerance)) << open->GetGameObject().Name();
        const Pixel locked = corner(*row.pass);
        EXPECT_FALSE(Near(locked, theme.place, Tolerance));
        const Pixel open = corner(*row.connect);
        // Being different from the open colour could also mean brighter, so the channel sums are
        // compared within the same picture.
        EXPECT_LT(locked.r + locked.g + locked.b, open.r + open.g + open.b) << "the locked place is dimmed";
        // Link's stock badge, left of its digits; the Hint shows its free label instead.
        const engine::Rect badge = Screen(row.connect->boosterAmountText);
        // Eight pixels in from the left edge at half height: a badge starting at x = 100 is
        // sampled at 108.
        EXPECT_TRUE(Near(shot.At({badge.x + 8, badge.y + badge.height / 2}), theme.badge, Tolerance));
        EXPECT_FALSE(row.hint->boosterAmountText->ActiveSelf());
        EXPECT_TRUE(row.hint->boosterFreeText->ActiveSelf());
        // Skip locked: the padlock, no stock.
        EXPECT_TRUE(row.pass->lockIcon->ActiveSelf());
        EXPECT_EQ(row.pass->unlockTextLevel->GetText(), "Lvl 13");
        // The full bar, near its right end.
        const engine::Rect full = Screen(row.magnifier->loadBar->GetGameObject());
        EXPECT_TRUE(
            Near(shot.At({full.x + full.width - 12, full.y + full.height / 2}), theme.bar, Tolerance));
        EXPECT_GT(row.magnifier->shine->ParticleCount(), 0);

        // Short of full, a tap raises the bubble that says how to fill it.
        user->SetMagnifierPoint(2);
        // Opening again hands the button the new point count, in step with the record changed
        // above.
        Open(*row.magnifier, 20, 2);
        Tap(*row.magnifier);
        // The bubble needs a moment to appear before the picture is taken.
        StepSeconds(0.5);
        const Shot info(std::string("booster_row_info_") + theme.name);
        ASSERT_TRUE(info.Ok());
        const engine::Rect bubble = Screen(row.magnifier->infoText->GetGameObject());
        EXPECT_TRUE(Near(info.At({bubble.x + 14, bubble.y + bubble.height / 2}), theme.bubble, Tolerance));
        const engine::Rect bar = Screen(row.magnifier->loadBar->GetGameObject());
        // The same spot as in the full bar. At 2 of 5 points a bar 200 wide is filled up to 80,
        // while the sample lies at 188, so the fill colour must be absent.
        EXPECT_FALSE(Near(info.At({bar.x + bar.width - 12, bar.y + bar.height / 2}), theme.bar, Tolerance))
            << "two fifths full";
    }
}

}  // namespace
}  // namespace game::testing
