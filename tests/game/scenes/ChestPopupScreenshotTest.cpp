/*
 * Photographs the chest popup and the pick-a-box popup in each theme and checks a few pixels along
 * with the popup's state. Each theme starts with Build, which restarts the engine, sets the looks
 * and templates, and creates the popup; Ready follows before anything is shown. The rewards are
 * read from JSON through the same family reader as other rewards, then cast to the type the popup
 * needs. Simulated seconds let the animations run before each shot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/files/Files.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"
#include "game/chests/ChestOpenPopup.h"
#include "game/chests/ChestReward.h"
#include "game/chests/PendingPickBoxes.h"
#include "game/chests/PickBoxPopup.h"
#include "game/chests/PickBoxReward.h"
#include "game/lives/MenuPopupFixture.h"
#include "game/rewards/RewardsContainer.h"
#include "game/scenes/ChestPopups.h"
#include "game/scenes/RewardTemplates.h"
#include "game/theme/ThemedShots.h"
#include "game/ui/UIButton.h"
#include "support/Screenshot.h"

namespace game_test {
namespace {

using test_support::Shot;

// The chest popup over a plain themed background, closed and then opened, with the gold chest.
class ChestPopupScreenshotTest : public MenuPopupFixture {
public:
    // The order matters: Restart replaces the engine, so the looks and templates have to be set
    // after it, and the build scope has to belong to the new engine.
    void Build(game::ThemeMode mode) {
        Restart();
        UseShippedLooks(store, mode);
        game::RegisterRewardTemplates();
        engine::Engine::BuildScope build(*engine);
        ThemedBackground(canvas);
        popup = game::BuildChestOpenPopup(popups);
    }

    game::ChestOpenPopup* popup = nullptr;
};

TEST_F(ChestPopupScreenshotTest, AClosedAndAnOpenedChestInBothThemes) {
    // Plain text, read once before the loop, so it outlasts the restarts. The sprite is made from
    // it again for each theme.
    const std::string svg =
        engine::Files::ReadAllText(std::string(QUADRELLE_SOURCE_ASSETS) + "/bundles/chests/chest_gold.svg");
    for (const ThemeRow& row : Themes) {
        SCOPED_TRACE(row.name);
        Build(row.mode);
        Ready();
        // The chest holds a nested list of two rewards, 250 of type 0 and 2 of type 3, which is
        // where the two views expected after opening come from.
        std::shared_ptr<game::Reward> read = game::Reward::JsonFamily().Read(engine::json::Value::parse(
            R"({"type": 9, "I": "daily", "O": "3", "Rl": {"type": 0, "Rws": [{"type": 0, "A": 250}, {"type": 3, "A": 2}]}})"));
        auto chest = std::dynamic_pointer_cast<game::ChestReward>(read);
        // The cast gives null if the reader produced another kind of reward, and the assertion
        // stops the test before the pointer is used.
        ASSERT_NE(chest, nullptr);
        popup->Initialize(*chest, chest->TakeGranted());
        popup->Show(false);
        Seconds(1);
        ASSERT_TRUE(popup->Visible());
        // No atlas in this scene: the picture the atlas would give.
        popup->image->SetSprite(engine::render::Sprite::FromSvg("chest_gold", svg));
        // The sprite was replaced after the popup had settled, so one more frame is stepped before
        // the shot.
        engine->StepFrames(1);
        {
            const Shot shot(std::string("chest_closed_") + row.name);
            ASSERT_TRUE(shot.Ok());
            // A point near the top left corner, outside the panel. A red value below 110 means
            // dimmed in both themes.
            EXPECT_LT(shot.At(40, 1880).r, 110) << "the screen behind is dimmed";
        }
        // Raises the click event directly, without going through a pointer press.
        popup->openButton->Click.Raise(*popup->openButton);
        // Long enough for the opening to play through, since the continue button must be active
        // afterwards.
        Seconds(1.6);
        ASSERT_TRUE(popup->continueButton->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(popup->rewardsContainer->Rewards().size(), 2u);
        const Shot shot(std::string("chest_opened_") + row.name);
        ASSERT_TRUE(shot.Ok());
    }
}

// The pick-a-box popup over the same background: three options, the middle one selected.
class PickBoxPopupScreenshotTest : public MenuPopupFixture {
public:
    void Build(game::ThemeMode mode) {
        Restart();
        UseShippedLooks(store, mode);
        game::RegisterRewardTemplates();
        engine::Engine::BuildScope build(*engine);
        ThemedBackground(canvas);
        popup = game::BuildPickBoxPopup(popups);
    }
    // The slot's own colour beside its picture, where no picture or amount is drawn.
    test_support::Pixel SlotColour(const test_support::Shot& shot, int slot) const {
        // Takes the position from the live list item, so the sample follows the slot if the layout
        // moves. The point lies 100 units left of the item's position.
        const auto& item = popup->listView->Items()[static_cast<std::size_t>(slot)];
        const engine::Vector3 at = item->GetRectTransform().Position();
        return shot.At(engine::Vector2{at.x - 100, at.y});
    }

    game::PickBoxPopup* popup = nullptr;
};

// Blue must be strong and also well ahead of red. A pale slot with red 220 and blue 255 fails, as
// blue would have to exceed 280, and a dark one with blue 60 fails the second test.
bool IsBlue(test_support::Pixel p) {
    return p.b > p.r + 60 && p.b > 150;
}

TEST_F(PickBoxPopupScreenshotTest, ThreeOptionsWithTheMiddleOneSelectedInBothThemes) {
    for (const ThemeRow& row : Themes) {
        SCOPED_TRACE(row.name);
        Build(row.mode);
        Ready();
        // Three options in list order. The middle one has the amount 300, so "x300" at index 1
        // shows that the order was kept.
        std::shared_ptr<game::Reward> read = game::Reward::JsonFamily().Read(engine::json::Value::parse(
            R"({"type": 12, "BType": "pickbox", "Rws": [{"type": 3, "A": 2}, {"type": 0, "A": 300}, {"type": 2, "A": 2}]})"));
        auto box = std::dynamic_pointer_cast<game::PickBoxReward>(read);
        ASSERT_NE(box, nullptr);
        // Runs before the popup is filled. The last check of the loop looks for this box's id
        // among the pending ones.
        box->Execute(false);
        // The test body is no coroutine and cannot await the fill. The task is kept for the rest
        // of the pass, and Filled tells after a second of frames whether all three slots are done.
        engine::Task<> fill = popup->Initialize(box);
        popup->Show(false);
        Seconds(1);
        ASSERT_TRUE(popup->Visible());
        ASSERT_EQ(popup->Filled(), 3u);
        EXPECT_EQ(popup->itemCounts[1]->GetText(), "x300");
        {
            const Shot shot(std::string("pickbox_popup_") + row.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_FALSE(IsBlue(SlotColour(shot, 1))) << "nothing is selected when it opens";
            EXPECT_TRUE(row.looks(shot.At(540, 660))) << "the panel follows the theme";
        }
        popup->listView->SetSelectedIndex(1);
        engine->StepFrames(1);
        EXPECT_TRUE(popup->pickButton->Interactable());
        const Shot shot(std::string("pickbox_popup_selected_") + row.name);
        ASSERT_TRUE(shot.Ok());
        // The same point was not blue before the selection, so the colour comes from selecting.
        // The two neighbours are sampled as well, to show that only one slot is filled.
        EXPECT_TRUE(IsBlue(SlotColour(shot, 1))) << "the selected slot fills blue";
        EXPECT_FALSE(IsBlue(SlotColour(shot, 0)));
        EXPECT_FALSE(IsBlue(SlotColour(shot, 2)));
        // Closed without pressing the pick button, so the box has to remain pending.
        popup->Hide(true);
        const auto pending = game::PendingPickBoxes::Ids();
        EXPECT_NE(std::find(pending.begin(), pending.end(), box->PendingId()), pending.end())
            << "shooting the popup takes nothing";
    }
}

}  // namespace
}  // namespace game_test
