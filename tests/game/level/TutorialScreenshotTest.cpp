/*
 * Renders the tutorial's stages off-screen in both themes and checks chosen pixels of each shot. A
 * pass first renews the scene through Theme, then plays a level, presses the stage's own buttons
 * and tiles through the scene's input to move it on, and takes a shot once the fades have had time
 * to end. The small helpers give the colours expected in a theme or tell whether a pixel is dimmed
 * or shows the finger.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/UiQuery.h"
#include "game/icons/IconTables.h"
#include "game/scenes/DialogParts.h"
#include "game/scenes/LevelTemplates.h"
#include "support/Screenshot.h"
#include "tests/game/level/TutorialFixture.h"

namespace {

using test_support::Centre;
using test_support::Near;
using test_support::Pixel;
using test_support::Shot;

// The tutorial rendered off-screen in both themes, to be looked at.
class TutorialScreenshotTest : public game_testing::TutorialFixture {
protected:
    // A fresh scene in the theme, with the finger's icon drawn.
    void Theme(game::ThemeMode mode) {
        // Comes before the level is played, since it renews the scene and the level is then built
        // with the icons and theme set here.
        Again();
        game::RegisterIconTables();
        game::ThemeManager::SetTheme(mode);
    }
    static engine::Color Screen(game::ThemeMode mode) {
        return mode == game::ThemeMode::Dark ? game::level_templates::Night : game::level_templates::Paper;
    }
    static engine::Color Panel(game::ThemeMode mode) {
        return mode == game::ThemeMode::Dark ? game::dialog::PanelColor.dark : game::dialog::PanelColor.light;
    }
    std::string Name(const std::string& what, game::ThemeMode mode) const {
        return "tutorial_" + what + (mode == game::ThemeMode::Dark ? "_dark" : "_light");
    }
    // The dim background darkens what it covers: every channel well below the bare board's.
    static engine::Color Edge(game::ThemeMode mode) {
        // An undimmed note is expected to have the main button's colour along its border.
        return mode == game::ThemeMode::Dark ? game::dialog::MainButtonColor.dark
                                             : game::dialog::MainButtonColor.light;
    }
    static bool Dimmed(Pixel p) { return p.r < 90 && p.g < 90 && p.b < 90; }
    // The finger's skin colour near the given point.
    static bool Skin(Pixel p) { return p.r > 200 && p.g > 170 && p.b > 140 && p.r > p.b + 20; }
    // Samples a grid of 7 by 7 points, 10 apart, around the centre of the finger's image; one
    // skin-coloured point is enough. The centre is read at the time of the call, so call it before
    // the finger moves on from where the shot caught it. It shows that the finger is drawn, not
    // what it points at.
    bool FingerNear(const Shot& shot) const {
        const engine::Vector2 at = Centre(Tutorial()->fingerImage->GetGameObject());
        for (float dx = -30; dx <= 30; dx += 10) {
            for (float dy = -30; dy <= 30; dy += 10) {
                if (Skin(shot.At(at + engine::Vector2{dx, dy}))) return true;
            }
        }
        return false;
    }
};

TEST_F(TutorialScreenshotTest, TheWalkthroughsMessageFingerAndSubmit) {
    for (const game::ThemeMode mode : {game::ThemeMode::Light, game::ThemeMode::Dark}) {
        SCOPED_TRACE(mode == game::ThemeMode::Dark ? "dark" : "light");
        Theme(mode);
        Play(1);
        Seconds(1);
        auto* stage = Stage<game::InitialTutorialState>();
        {
            const Shot shot(Name("walkthrough_message", mode));
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(Dimmed(shot.At({20, 20}))) << "the level behind the message is dark";
            EXPECT_TRUE(Near(shot.At(Centre(stage->message->GetGameObject()) + engine::Vector2{0, 190}), Panel(mode)))
                << "the message itself is not";
        }
        // Pressing the message's button closes it and brings on the finger; the wait lets the
        // dimming fade.
        Press(*stage->_tutorialButton);
        Seconds(0.7);
        {
            const Shot shot(Name("walkthrough_finger", mode));
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(Near(shot.At({20, 20}), Screen(mode))) << "the background is clear once the finger points";
            EXPECT_TRUE(FingerNear(shot)) << "the finger is drawn by the first tile";
        }
        // Item() is asked anew for each press, because a press moves the stage on to the next
        // tile. The fourth press completes the selection and sends the finger to the submit
        // button.
        for (int step = 0; step < 4; ++step) Press(*stage->Item());
        Seconds(0.7);
        const Shot shot(Name("walkthrough_submit", mode));
        ASSERT_TRUE(shot.Ok());
        EXPECT_TRUE(FingerNear(shot)) << "the finger is drawn on submit";
    }
}

TEST_F(TutorialScreenshotTest, TheDropMessageTheLinkStageAndTheCoinPointer) {
    for (const game::ThemeMode mode : {game::ThemeMode::Light, game::ThemeMode::Dark}) {
        SCOPED_TRACE(mode == game::ThemeMode::Dark ? "dark" : "light");
        Theme(mode);
        Play(4);
        Seconds(1);
        {
            const Shot shot(Name("drop_message", mode));
            ASSERT_TRUE(shot.Ok());
            // The drop stage leaves the background clear; the message still takes the only tap.
            EXPECT_TRUE(Near(shot.At({20, 20}), Screen(mode)));
            auto* drop = Stage<game::DropTutorialStage>();
            EXPECT_TRUE(Near(shot.At(Centre(drop->message->GetGameObject()) + engine::Vector2{0, 190}), Panel(mode)));
            // Undimmed, the note is set apart from the board by its edge.
            const engine::Rect note = engine::automation::UiQuery::ScreenRect(drop->message->GetGameObject());
            // The y axis points up, so y plus height is the top; 3 inward lands on the border
            // instead of beside it.
            EXPECT_TRUE(Near(shot.At({note.Center().x, note.y + note.height - 3}), Edge(mode))) << "the top edge";
            EXPECT_TRUE(Near(shot.At({note.x + 3, note.Center().y}), Edge(mode))) << "the left edge";
        }

        Theme(mode);
        const auto boosters = PlayWithBoosters(10);
        Seconds(1);
        {
            const Shot shot(Name("link_message", mode));
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(Dimmed(shot.At({20, 20})));
        }
        auto* link = Stage<game::ConnectionButtonTutorialStage>();
        // The stage goes from its message to the target word and then to the Link button, so both
        // presses must come in this order before the finger can be there.
        Press(*link->_tutorialButton);
        Press(*link->TargetWord());
        Seconds(0.7);
        {
            const Shot shot(Name("link_button", mode));
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(FingerNear(shot)) << "the finger on the Link button";
            // FingerNear looks around the finger wherever it is, so the parent is what ties it to
            // the Link button.
            EXPECT_EQ(Tutorial()->fingerImage->GetGameObject().Parent(), &boosters.link->GetGameObject());
        }

        Theme(mode);
        Play(14);
        Seconds(1);
        const Shot shot(Name("coin_pointer", mode));
        ASSERT_TRUE(shot.Ok());
        EXPECT_TRUE(FingerNear(shot)) << "the finger on the coin button";
    }
}

}  // namespace
