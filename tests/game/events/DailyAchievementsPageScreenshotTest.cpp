// The daily-achievements page as the player sees it in each theme: today's missions, a locked
// later day and the ended page, each written to <build>/screenshots to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/ui/Image.h"
#include "game/events/daily/ui/DailyAchievementsEventDayButton.h"
#include "game/events/daily/ui/DailyAchievementsEventMissionItem.h"
#include "game/events/daily/ui/DailyAchievementsEventPopupItem.h"
#include "support/Screenshot.h"
#include "tests/game/events/DailyAchievementsFixture.h"
#include "tests/game/theme/ThemedShots.h"

namespace events_testing {
namespace {

using engine::automation::UiQuery;
using game::DailyAchievementsEventPopupItem;
using test_support::Near;
using test_support::Pixel;
using test_support::Shot;

// The colours of the page's parts, as its template paints them.
const engine::Color ClaimGreen[] = {engine::Color::FromBytes(92, 156, 110), engine::Color::FromBytes(102, 176, 124)};
const engine::Color RowLock = engine::Color::FromBytes(99, 116, 133);

class DailyAchievementsPageScreenshotTest : public DailyAchievementsFixture {
protected:
    // Day 5 with mission 1 of every day won, the page opened in the theme.
    DailyAchievementsEventPopupItem* OpenIn(const game_test::ThemeRow& theme, bool first) {
        if (!first) FreshStart();
        game_test::UseShippedLooks(store, theme.mode);
        if (!background) {
            engine::Engine::BuildScope build(*engine);
            game_test::ThemedBackground(canvas);
            background = true;
        }
        daily = Start();
        if (!daily) return nullptr;
        WinLevel();
        if (popup->Visible()) {
            popup->Close();
            Frames(30);
        }
        popup->Initialize("DailyAchievementsEventPopupItem", "DailyAchievementsHelpedPopupItem", daily, false);
        popup->Show(false);
        Frames(90);
        return dynamic_cast<DailyAchievementsEventPopupItem*>(popup->PopupItem());
    }
    static Pixel At(const Shot& shot, const engine::GameObject& object, engine::Vector2 offset = {}) {
        const engine::Rect r = UiQuery::ScreenRect(object);
        return shot.At(r.Center() + offset);
    }

    std::shared_ptr<game::DailyAchievementsGameEvent> daily;
    bool background = false;
};

TEST_F(DailyAchievementsPageScreenshotTest, TodaysMissionsALockedDayAndTheEndedPageInBothThemes) {
    for (std::size_t i = 0; i < std::size(game_test::Themes); ++i) {
        const game_test::ThemeRow& theme = game_test::Themes[i];
        SCOPED_TRACE(theme.name);
        DailyAchievementsEventPopupItem* page = OpenIn(theme, i == 0);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->MissionItems().size(), 2u);
        game::DailyAchievementsEventMissionItem& won = *page->MissionItems()[0];
        game::DailyAchievementsEventMissionItem& ahead = *page->MissionItems()[1];
        {
            const Shot shot(std::string("daily_achievements_page_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            // The won mission offers its claim; the other one's card is the page's plain card.
            EXPECT_TRUE(Near(At(shot, won.claimButton->GetGameObject(), {-90, 0}), ClaimGreen[i]));
            EXPECT_TRUE(theme.looks(At(shot, ahead.GetGameObject(), {-250, 70})));
            // Day 6's lock covers its number.
            EXPECT_TRUE(page->dayButtons[5]->IsLocked());
            EXPECT_FALSE(theme.looks(At(shot, *page->dayButtons[5]->lockImage)));
        }

        page->OnDayButtonClick(5);
        Frames(60);
        {
            const Shot shot(std::string("daily_achievements_locked_day_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            // The rows' rewards give way to the lock, the claim button to nothing.
            EXPECT_TRUE(Near(At(shot, *won.lockedImage, {0, -10}), RowLock, 20));
            EXPECT_FALSE(won.IsClaimShown());
        }

        daily->SetPoints(0, 35);
        SetNow(engine::DateTime(2026, 3, 8, 6, 0, 0, engine::DateTimeKind::Utc));
        popup->Close();
        Frames(30);
        popup->Initialize("DailyAchievementsEventPopupItem", "DailyAchievementsHelpedPopupItem", daily, false);
        popup->Show(false);
        Frames(90);
        page = dynamic_cast<DailyAchievementsEventPopupItem*>(popup->PopupItem());
        ASSERT_NE(page, nullptr);
        {
            const Shot shot(std::string("daily_achievements_ended_") + theme.name);
            ASSERT_TRUE(shot.Ok());
            // No close control where it stood: the panel shows through.
            EXPECT_TRUE(theme.looks(At(shot, page->closeButton->GetGameObject())));
            EXPECT_TRUE(page->endContainerElementsGroup->ActiveInHierarchy());
            // The bar is filled a little past its first markers.
            const engine::Rect bar = UiQuery::ScreenRect(page->sliderProgress->GetGameObject());
            const Pixel filled = shot.At(bar.Center() + engine::Vector2{-bar.width / 2 + 20, 0});
            EXPECT_GT(filled.r, 200);
            EXPECT_LT(filled.b, 100);
        }
        SetNow(engine::DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
        popup->Close();
        Frames(30);
    }
}

}  // namespace
}  // namespace events_testing
