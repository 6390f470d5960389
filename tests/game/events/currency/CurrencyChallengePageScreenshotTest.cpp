/*
 * Opens the currency challenge's page in each theme, takes shots of it and checks chosen pixels
 * for the colours, shapes and fades a player would see. Show prepares a fresh run, the theme and
 * the event, and returns the open page; a test then changes the page if it needs to, lets time
 * pass, takes a Shot and probes points measured from a widget's centre. Those offsets depend on
 * the template's sizes, so a change of layout means measuring them again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "game/events/ui/BaseEventHelpedPopupItem.h"
#include "game/theme/ThemedShots.h"
#include "support/Screenshot.h"
#include "tests/game/events/currency/CurrencyChallengePageFixture.h"

namespace {

using currency_testing::CurrencyChallengePageFixture;
using game::CurrencyChallengeEventPopupItem;
using test_support::Centre;
using test_support::Near;
using test_support::Pixel;
using test_support::Shot;

// The template's colours, per theme, as the shots must show them.
struct Look {
    engine::Color lock, shade;
};
// Entry t belongs to game_test::Themes[t], so both lists must keep the same order; swapped, the
// first theme's shots would be held against the second's colours.
constexpr Look Looks[] = {{engine::Color::FromBytes(60, 62, 78), engine::Color::FromBytes(214, 200, 240)},
                          {engine::Color::FromBytes(16, 18, 26), engine::Color::FromBytes(76, 66, 112)}};

// Both coin missions won (0 and 1), the VIP one open.
constexpr const char* TwoWon = R"({"Progress": 0, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 100, "Rw": 0}, {"Pr": 0, "Rw": -1}]})";

class CurrencyChallengePageScreenshotTest : public CurrencyChallengePageFixture {
protected:
    // The order matters: run, theme and background first, then the end if it is wanted, then the
    // event and its page. ASSERT_TRUE works only in a void function, so a failed Make is recorded
    // by EXPECT_TRUE and handed to the caller as null.
    CurrencyChallengeEventPopupItem* Show(const game_test::ThemeRow& theme, const char* state, bool ended) {
        FreshRun();
        game_test::UseShippedLooks(store, theme.mode);
        // A test calls Show several times, so a background left as the canvas's first child goes
        // before the next theme's is built; otherwise the two could stack up.
        if (canvas->ChildCount() && canvas->Child(0)->Name() == "Background") engine::DestroyImmediate(canvas->Child(0));
        {
            engine::Engine::BuildScope build(*engine);
            game_test::ThemedBackground(canvas);
        }
        // Comes before Make, so the event is already over when it is created and its page opens on
        // the end container.
        if (ended) AfterTheEnd();
        auto event = Make(state);
        EXPECT_TRUE(event);
        if (!event) return nullptr;
        shown = event;
        CurrencyChallengeEventPopupItem* page = Open(event);
        Seconds(1);
        return page;
    }
    // A point on the reward tile's rounded corner that a done row's disc leaves out.
    static engine::Vector2 TileCorner(const game::CurrencyChallengeMissionComponent& row) {
        // (-58, 55) lies about 80 from the centre and TileSide's (-55, -10) about 56, so a disc
        // with a radius between the two covers TileSide but misses this point, while the square
        // tile covers both.
        const engine::Vector2 centre = Centre(row.darkerImage->GetGameObject());
        return {centre.x - 58, centre.y + 55};
    }
    // Inside the tile, square or disc, beside its icon and amount.
    static engine::Vector2 TileSide(const game::CurrencyChallengeMissionComponent& row) {
        const engine::Vector2 centre = Centre(row.darkerImage->GetGameObject());
        return {centre.x - 55, centre.y - 10};
    }
    // Inside the lock's disc, beside its padlock.
    static engine::Vector2 LockRim(const game::CurrencyChallengeMissionComponent& row) {
        const engine::Vector2 centre = Centre(*row.lockedObject);
        return {centre.x, centre.y - 22};
    }

    // Holds the event after Show returns, until the next Show replaces it or the test ends, while
    // the caller still works with its page.
    std::shared_ptr<game::CurrencyChallengeBoardGameEvent> shown;
};

TEST_F(CurrencyChallengePageScreenshotTest, TheLockedAndTheUnlockedBoardInBothThemes) {
    for (std::size_t t = 0; t < 2; ++t) {
        const game_test::ThemeRow& theme = game_test::Themes[t];
        const Look& look = Looks[t];
        SCOPED_TRACE(theme.name);
        CurrencyChallengeEventPopupItem* page = Show(theme, TwoWon, false);
        ASSERT_TRUE(page && page->IsListBuilt());
        auto* won = Row(*page, 1);
        auto* open = Row(*page, 2);
        {
            const Shot shot(std::string("currency_page_locked_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(Near(shot.At(LockRim(*won)), look.lock)) << "the lock sits on the won row";
            EXPECT_TRUE(Near(shot.At(LockRim(*open)), look.lock)) << "and on the open one";
            EXPECT_TRUE(Near(shot.At(TileCorner(*open)), look.shade)) << "an open row's tile is square";
            EXPECT_FALSE(Near(shot.At(TileCorner(*won)), look.shade, 30)) << "a won row's tile is a disc";
            EXPECT_TRUE(Near(shot.At(TileSide(*won)), look.shade));
        }

        // Raising Completed plays the store's answer and grants the pass; without it the press on
        // the won row would meet the lock and claim nothing.
        page->Button()->Completed.Raise(*page->Button());
        Press(won);
        Seconds(2);
        const Shot shot(std::string("currency_page_claimed_") + theme.name);
        ASSERT_TRUE(shot.Ok());
        auto* unclaimed = Row(*page, 0);
        EXPECT_FALSE(Near(shot.At(LockRim(*unclaimed)), look.lock, 30)) << "the locks are gone";
        EXPECT_FALSE(Near(shot.At(LockRim(*open)), look.lock, 30));
        EXPECT_TRUE(Near(shot.At(TileSide(*unclaimed)), look.shade)) << "a row not claimed keeps its full tile";
        EXPECT_FALSE(Near(shot.At(TileSide(*won)), look.shade, 20)) << "the claimed row is faded";
    }
}

TEST_F(CurrencyChallengePageScreenshotTest, TheEndedAndTheCompletedPageInBothThemes) {
    // Two ways to the end container: the first event is over with mission 0 won but unclaimed, the
    // second still runs but has all three missions claimed.
    const struct {
        const char* name;
        const char* state;
        bool ended;
    } rows[] = {
        {"ended", R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 100, "Rw": 1}, {"Pr": 0, "Rw": -1}]})", true},
        {"completed", R"({"Progress": 3, "VIP": true, "Ms": [{"Pr": 100, "Rw": 1}, {"Pr": 100, "Rw": 1}, {"Pr": 100, "Rw": 1}]})", false},
    };
    for (const game_test::ThemeRow& theme : game_test::Themes) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(theme.name) + " " + row.name);
            CurrencyChallengeEventPopupItem* page = Show(theme, row.state, row.ended);
            ASSERT_TRUE(page);
            ASSERT_TRUE(Shown(page->endContainer));
            const Shot shot(std::string("currency_page_") + row.name + "_" + theme.name);
            ASSERT_TRUE(shot.Ok());
            // Where the board's first row would be, the panel shows through.
            const engine::Vector2 board = Centre(page->missions->GetGameObject());
            // The hidden board's object still has a position to measure from. The cast drops the
            // fraction: a centre x of 540.7 gives 540 - 300 = 240.
            EXPECT_TRUE(theme.looks(shot.At(static_cast<int>(board.x) - 300, static_cast<int>(board.y) + 300)));
        }
    }
}

TEST_F(CurrencyChallengePageScreenshotTest, TheHelpPageInBothThemes) {
    for (const game_test::ThemeRow& theme : game_test::Themes) {
        SCOPED_TRACE(theme.name);
        CurrencyChallengeEventPopupItem* page = Show(theme, TwoWon, false);
        ASSERT_TRUE(page);
        page->helpButton->Click.Raise(*page->helpButton);
        Seconds(1);
        game::BaseEventHelpedPopupItem* help = popup->HelpedItem();
        ASSERT_TRUE(help);
        ASSERT_TRUE(help->closeButton && help->closeButton->GetGameObject().ActiveInHierarchy());
        const Shot shot(std::string("currency_page_help_") + theme.name);
        ASSERT_TRUE(shot.Ok());
        const engine::Vector2 close = Centre(help->closeButton->GetGameObject());
        EXPECT_TRUE(theme.looks(shot.At(static_cast<int>(close.x) - 330, static_cast<int>(close.y) + 120)))
            << "the help page's panel follows the theme";
    }
}

}  // namespace
