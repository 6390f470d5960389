/*
 * Checks where the parts of the challenge page end up on screen, by comparing world rectangles
 * after the layout has run. Each test makes an event from a saved state, opens the page through
 * the fixture and measures live objects with RectOf, Overlap and Inside. Covered are the lock on a
 * row, the room the mission list gains once the buy button is gone, and an icon inside a mission
 * title.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/events/missions/BaseMission.h"
#include "tests/game/events/currency/CurrencyChallengePageFixture.h"

namespace {

using currency_testing::CurrencyChallengePageFixture;
using game::CurrencyChallengeEventPopupItem;

// The fixture's board (missions 0 and 1 of 100, 2 a VIP one): 0 won, 1 and 2 open.
constexpr const char* OneWon = R"({"Progress": 0, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 10, "Rw": -1}, {"Pr": 0, "Rw": -1}]})";
// The same progress with the pass owned, for a page that opens without its buy button.
constexpr const char* OneWonWithPass =
    R"({"Progress": 0, "VIP": true, "Ms": [{"Pr": 100, "Rw": 0}, {"Pr": 10, "Rw": -1}, {"Pr": 0, "Rw": -1}]})";

engine::Rect RectOf(const engine::GameObject& object) { return object.Transform().WorldRect(); }

// Edges that merely touch do not overlap: spans 0 to 10 and 10 to 20 fail the strict comparison 10
// < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Shared edges count as inside, so a rectangle lies inside itself.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

class CurrencyChallengePageLayoutTest : public CurrencyChallengePageFixture {};

TEST_F(CurrencyChallengePageLayoutTest, ALockedRowsLockLeavesItsClaimButtonClear) {
    auto event = Make(OneWon);
    ASSERT_TRUE(event);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page && page->IsListBuilt());
    // Without the pass all three rows carry the lock, the won mission 0 included, so each is
    // measured.
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        auto* row = Row(*page, index);
        ASSERT_TRUE(row && Shown(row->lockedObject));
        const engine::Rect card = RectOf(row->GetGameObject());
        const engine::Rect lock = RectOf(*row->lockedObject);
        EXPECT_TRUE(Inside(lock, card)) << "the lock marks its own row";
        EXPECT_FALSE(Overlap(lock, RectOf(row->claimButton->GetGameObject())));
        EXPECT_FALSE(Overlap(lock, RectOf(row->missionTitleText->GetGameObject())));
        EXPECT_FALSE(Overlap(lock, RectOf(row->progress->GetGameObject())));
    }
    // The won row shows its claim button even while locked, which is why the lock has to stay
    // clear of it.
    auto* won = Row(*page, 0);
    ASSERT_TRUE(Shown(won->claimButton));
    EXPECT_TRUE(Inside(RectOf(won->claimButton->GetGameObject()), RectOf(won->GetGameObject())));
}

TEST_F(CurrencyChallengePageLayoutTest, WithoutTheBuyButtonTheListTakesItsRoom) {
    auto event = Make(OneWon);
    ASSERT_TRUE(event);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page && page->missionsViewport && page->iapButton);
    const engine::Rect before = RectOf(*page->missionsViewport);
    const engine::Rect buy = RectOf(page->iapButton->GetGameObject());
    ASSERT_FALSE(Overlap(before, buy)) << "the list stands clear of the buy button";

    // The buy button stands below the list, whichever way the world's y runs.
    const bool yUp = buy.y < before.y;
    // With y running up, a rectangle at y 100 and 400 high has its top at 500 and its bottom at
    // 100; with y running down the two swap.
    const auto top = [yUp](const engine::Rect& r) { return yUp ? r.y + r.height : r.y; };
    const auto bottom = [yUp](const engine::Rect& r) { return yUp ? r.y : r.y + r.height; };

    // Raises the button's own completion event, so the page reacts as to a finished purchase
    // without the store taking part.
    page->Button()->Completed.Raise(*page->Button());
    Frames(2);
    // Measured anew after two frames, as the layout needs to settle. The rectangle is a copy, so
    // it can still be compared after FreshRun has destroyed this page.
    const engine::Rect after = RectOf(*page->missionsViewport);
    EXPECT_FLOAT_EQ(top(after), top(before)) << "the list's top stays";
    if (yUp)
        EXPECT_LE(bottom(after), bottom(buy)) << "the list reaches down over the buy button's room";
    else
        EXPECT_GE(bottom(after), bottom(buy)) << "the list reaches down over the buy button's room";
    EXPECT_TRUE(Inside(after, RectOf(page->GetGameObject())));

    // The same room when the page opens with the pass already bought, and again at a second show.
    FreshRun();
    auto vip = Make(OneWonWithPass);
    ASSERT_TRUE(vip);
    // The second turn finds the popup visible, so Open hides it and shows it again. The list must
    // neither grow a second time nor fall back to its shorter size.
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        CurrencyChallengeEventPopupItem* again = Open(vip);
        ASSERT_TRUE(again && again->missionsViewport);
        EXPECT_FALSE(Shown(again->iapButton));
        const engine::Rect room = RectOf(*again->missionsViewport);
        EXPECT_FLOAT_EQ(room.y, after.y);
        EXPECT_FLOAT_EQ(room.height, after.height);
    }
}

TEST_F(CurrencyChallengePageLayoutTest, AnInlineIconInAMissionTitleIsDrawnInsideTheTitle) {
    auto event = Make(OneWon);
    ASSERT_TRUE(event);
    CurrencyChallengeEventPopupItem* page = Open(event);
    ASSERT_TRUE(page && page->IsListBuilt());
    Frames(3);
    auto* row = Row(*page, 1);
    ASSERT_TRUE(row && row->missionTitleIcons);
    // Makes sure the title really contains a tag; otherwise the checks below would say nothing
    // about icons.
    ASSERT_NE(row->Mission()->GetMissionTitle().find("<sprite name=coin>"), std::string::npos);
    EXPECT_EQ(row->missionTitleIcons->SpriteNames(), (std::vector<std::string>{"coin"}));
    const std::string& shown = row->missionTitleText->GetText();
    // Searches for the tail of the tag, so a partly removed tag is caught as well as a whole one.
    EXPECT_EQ(shown.find("coin>"), std::string::npos) << "the tag is not printed: " << shown;
    const engine::Rect title = RectOf(row->missionTitleText->GetGameObject());
    int overlays = 0;
    engine::GameObject& text = row->missionTitleText->GetGameObject();
    for (std::size_t i = 0; i < text.ChildCount(); ++i) {
        engine::GameObject* child = text.Child(i);
        // Icons are active children of the title text that carry an Image; other children and
        // hidden ones are passed over.
        if (!child->ActiveInHierarchy() || !child->GetComponent<engine::ui::Image>()) continue;
        ++overlays;
        const engine::Rect icon = RectOf(*child);
        // An icon without width could lie inside the title and still not be visible.
        EXPECT_GT(icon.width, 0);
        EXPECT_TRUE(Inside(icon, title)) << "the icon sits on its tag's place in the title";
    }
    // One tag must give exactly one icon. This also fails if the loop found none and so compared
    // nothing.
    EXPECT_EQ(overlays, 1);
}

}  // namespace
