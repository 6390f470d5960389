/*
 * Looks at the store as it is drawn: one test takes screenshots at three scroll positions in both
 * themes and samples single pixels, the other compares the screen rectangles of rows, cards and
 * their contents. Build prepares the looks and the background, connects a purchase store that
 * already has its prices, and only then lets the base fixture build the popup. Rectangles have y
 * pointing up, so "above" means a larger y, while AtTop reads a picture from its top edge.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/core/Math.h"
#include "framework/purchasing/IAPStoreService.h"
#include "game/consumerbuttons/ConsumerButton.h"
#include "game/store/CoinShopItem.h"
#include "game/store/DailyShopItem.h"
#include "game/store/PlainBundle.h"
#include "game/store/PurchasedButton.h"
#include "game/store/StorePopup.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardComponent.h"
#include "game/theme/ThemedShots.h"
#include "support/Screenshot.h"
#include "tests/game/store/StoreFixture.h"

namespace game_test {
namespace {

using game::ThemeMode;
using test_support::Centre;
using test_support::Pixel;
using test_support::Shot;

// Green must be strong while red and blue stay low. A colour such as (80, 200, 90) passes; white
// fails on red and blue, so a sample that hits a light letter does not count as the button.
bool IsBuyGreen(Pixel p) {
    return p.g > 150 && p.r < 110 && p.b < 130;
}

// The menu's store over a plain themed background, with the real icons and a store that has
// answered with its prices.
class StoreScreenshotTest : public StoreFixture {
public:
    // The order matters: the looks are chosen before anything is created, and the background gets
    // its own build scope, which closes before the popup is built.
    void Build(ThemeMode mode) {
        Restart();
        UseShippedLooks(store, mode);
        {
            engine::Engine::BuildScope build(*engine);
            ThemedBackground(canvas);
        }
        // Bound before the popup exists, so the prices are there from the first showing and no
        // loading text gets into the pictures.
        purchases.Bind();
        framework::IAPStoreService::Initialize(&purchases, {});
        // The qualified name is needed because this class's own Build hides the base one. The base
        // call also sets `user`, so the coins can be given only after it.
        StoreFixture::Build(20);
        user->SetCoin(300);
        Open();
    }
    // The scroll moved to the normalised height (1 the top, 0 the bottom), settled.
    void ScrollTo(float position) {
        popup->scrollRect->SetVerticalNormalizedPosition(position);
        // The pause lets the scroll settle, so that rectangles and pixels read afterwards belong
        // to the same position.
        Seconds(0.2);
    }

    // One store serves both themes and stays bound after the first Build.
    LateStore purchases;
};

TEST_F(StoreScreenshotTest, EverySectionFromTheTopToTheBottomInBothThemes) {
    for (const ThemeRow& row : Themes) {
        SCOPED_TRACE(row.name);
        Build(row.mode);
        ASSERT_TRUE(popup->Visible());
        // Stacked in order without overlapping: the rows built at the first showing count.
        const auto& sections = popup->allStoreTransforms;
        ASSERT_EQ(sections.size(), 5u);
        // Compares neighbours, four pairs for five sections. Writing the limit as i + 1 avoids the
        // unsigned wrap that size() - 1 would have on an empty list.
        for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
            SCOPED_TRACE(sections[i]->GetGameObject().Name());
            const engine::Rect upper = engine::automation::UiQuery::ScreenRect(sections[i]->GetGameObject());
            const engine::Rect lower = engine::automation::UiQuery::ScreenRect(sections[i + 1]->GetGameObject());
            EXPECT_GT(upper.height, 100) << "fitted to its rows";
            // With y up, the bottom edge of the upper section may touch the top edge of the lower
            // one but not go below it.
            EXPECT_GE(upper.Min().y, lower.Max().y);
        }
        const engine::Rect viewport = engine::automation::UiQuery::ScreenRect(popup->scrollRect->GetGameObject());
        // An object counts as on screen when its centre lies in the viewport, so one that is cut
        // off at the edge can count either way.
        const auto onScreen = [&](const engine::GameObject& object) {
            return viewport.Contains(Centre(object));
        };
        const auto* coinRow = popup->GetGameObject().GetComponentInChildren<game::CoinShopItem>();
        const auto* dailyRow = popup->GetGameObject().GetComponentInChildren<game::DailyShopItem>();
        ASSERT_TRUE(coinRow && dailyRow);

        ScrollTo(1);
        {
            const Shot shot(std::string("store_top_") + row.name);
            ASSERT_TRUE(shot.Ok());
            // The panel beside the cards, the price on the no-ads button, the dimmed screen above.
            EXPECT_TRUE(row.looks(shot.AtTop(118, 1000)));
            EXPECT_TRUE(onScreen(popup->noAdsButton->GetGameObject()));
            // Sampled 110 to the left of the centre to meet the button's own colour instead of its
            // price text.
            EXPECT_TRUE(IsBuyGreen(shot.At(Centre(popup->noAdsButton->GetGameObject()) + engine::Vector2{-110, 0})));
            EXPECT_LT(shot.AtTop(40, 40).r, 110);
            // The last rows being out of view proves that the list is longer than the viewport and
            // really stands at its top.
            EXPECT_FALSE(onScreen(dailyRow->GetGameObject()));
        }
        ScrollTo(0.5f);
        {
            const Shot shot(std::string("store_middle_") + row.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(row.looks(shot.AtTop(118, 1000)));
            // Stops the test here, since the pixel read next means nothing if the button is
            // outside the viewport.
            ASSERT_TRUE(onScreen(coinRow->buyButton->GetGameObject())) << "the coin packs scrolled into view";
            EXPECT_TRUE(IsBuyGreen(shot.At(Centre(coinRow->buyButton->GetGameObject()) + engine::Vector2{-85, 0})));
        }
        ScrollTo(0);
        {
            const Shot shot(std::string("store_bottom_") + row.name);
            ASSERT_TRUE(shot.Ok());
            EXPECT_TRUE(row.looks(shot.AtTop(118, 1000)));
            EXPECT_TRUE(onScreen(dailyRow->button->GetGameObject())) << "the daily rows at the bottom";
            EXPECT_FALSE(onScreen(popup->noAdsButton->GetGameObject()));
        }
    }
}

// Screen rectangles: x from the left, y up.
engine::Rect On(const engine::GameObject& object) {
    return engine::automation::UiQuery::ScreenRect(object);
}

TEST_F(StoreScreenshotTest, NoAdsRowStarterCardAndCoinPacksKeepTheirContentsClearOfEdgesAndEachOther) {
    Build(ThemeMode::Light);
    // The row is found as the button's direct parent, and its parts by the names "Icon" and
    // "Text", so moving or renaming these objects in the layout has to be followed here.
    const engine::GameObject& noAdsRow = *popup->noAdsButton->GetGameObject().Parent();
    const engine::Rect icon = On(*noAdsRow.Find("Icon"));
    auto* label = noAdsRow.Find("Text")->GetComponent<engine::ui::Text>();
    const engine::Rect text = On(label->GetGameObject());
    EXPECT_GE(text.x, icon.Max().x + 20) << "\"Remove Ads\" starts clear of its icon";
    EXPECT_LE(text.Max().x, On(popup->noAdsButton->GetGameObject()).x);
    // The width the text would like to have fits into the width it was given, so it does not need
    // to wrap.
    EXPECT_LE(label->PreferredWidth(), text.width) << "on one line";

    const engine::GameObject& card = popup->noAdsBundle->GetGameObject();
    const engine::Rect cardRect = On(card);
    const auto views = popup->noAdsBundle->rewardsTransform->GetGameObject().GetComponentsInChildren<game::RewardComponent>();
    ASSERT_GE(views.size(), 5u) << "the starter's no-ads and its four boosters and coins";
    // The left gap is measured at the first view and the right gap at the last, which relies on
    // the views being listed from left to right. Gaps of 40 and 42 still count as centred, 40 and
    // 43 do not.
    const float left = On(views.front()->GetGameObject()).x - cardRect.x;
    const float right = cardRect.Max().x - On(views.back()->GetGameObject()).Max().x;
    EXPECT_GE(left, 30);
    EXPECT_GE(right, 30);
    EXPECT_NEAR(left, right, 2) << "centred in the card";
    const float countY = Centre(views.front()->text->GetGameObject()).y;
    for (const game::RewardComponent* view : views) {
        SCOPED_TRACE(view->GetGameObject().Name());
        const engine::Rect rect = On(view->GetGameObject());
        // The title's lower edge is the limit, with an overlap of up to 8 tolerated.
        EXPECT_LE(rect.Max().y, On(*card.Find("Title")).y + 8) << "below the title";
        EXPECT_GE(rect.y, On(popup->noAdsBundle->buyButton->GetGameObject()).Max().y);
        EXPECT_NEAR(Centre(view->text->GetGameObject()).y, countY, 8) << "the counts on one line";
    }

    const auto coinRows = popup->storeCoinsTransform->GetGameObject().GetComponentsInChildren<game::CoinShopItem>();
    ASSERT_FALSE(coinRows.empty());
    for (const game::CoinShopItem* row : coinRows) {
        const engine::Rect cell = On(row->GetGameObject());
        // The picture has to fit between two lines: with a cell whose top is at 500 it may reach
        // 480 at most, and its lower edge may not go below the top of the amount text.
        const engine::Rect picture = On(row->coinImage->GetGameObject());
        EXPECT_LE(picture.Max().y, cell.Max().y - 20) << "clear of the card's top edge";
        EXPECT_GE(picture.y, On(row->coinText->GetGameObject()).Max().y) << "above its amount";
    }
}

}  // namespace
}  // namespace game_test
