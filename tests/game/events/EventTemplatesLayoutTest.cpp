/*
 * Instantiates the event prefabs under the fixture's popups object, fills them with test text and
 * measures the result on screen. The first test goes from each look's JSON file to the button
 * prefab it names, then compares the button, its icon and the drawn countdown. The second puts
 * long titles into one mission row of each page and checks line count and drawn height. In both,
 * frames have to run between setting a text and measuring it, and the rectangle of an object is
 * kept apart from its ink, the area its text really covers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/Files.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "framework/text/TextMeshProSpriteManager.h"
#include "game/events/EventVisualData.h"
#include "game/events/currency/ui/CurrencyChallengeMissionComponent.h"
#include "game/events/daily/ui/DailyAchievementsEventMissionItem.h"
#include "game/events/daily/ui/DailyAchievementsEventPopupItem.h"
#include "game/icons/IconTables.h"
#include "support/UiLayout.h"
#include "tests/game/events/currency/CurrencyChallengePageFixture.h"

namespace currency_testing {
namespace {

class EventTemplatesLayoutTest : public CurrencyChallengePageFixture {
protected:
    void SetUp() override {
        CurrencyChallengePageFixture::SetUp();
        // The tables are registered before a test body runs because the buttons get their pictures
        // from them, and a null sprite fails the test.
        game::RegisterIconTables();
    }
};

// A menu button names its event by its icon; its countdown stays clear of the rounded edges.
TEST_F(EventTemplatesLayoutTest, EveryShippedButtonShowsItsKindsIconOverAnInsetCountdown) {
    for (const char* look : {"CurrencyChallenge", "DailyAchievements", "LevelStreak", "WordPoint"}) {
        SCOPED_TRACE(look);
        // The look file decides which prefab is loaded, so a changed button path in the JSON is
        // tested without touching this list.
        const auto text = engine::Files::ReadAllText(std::string(QUADRELLE_SOURCE_ASSETS) +
                                                     "/bundles/looks/Events/" + look + ".json");
        const auto data = game::EventVisualData::FromJson(engine::json::Value::parse(text));
        const engine::Prefab* prefab = engine::Resources::LoadPrefab(data.button);
        // A failed assertion leaves the whole test, not just this pass, so the looks after a
        // broken one are not checked in that run.
        ASSERT_NE(prefab, nullptr) << data.button;
        engine::GameObject* button = engine::Instantiate(*prefab, popups);
        engine::GameObject* icon = button->Find("Icon");
        ASSERT_NE(icon, nullptr);
        auto* timer = button->Find("Timer")->GetComponent<engine::ui::Text>();
        timer->SetText("13h 59m");
        Frames(3);
        auto* image = icon->GetComponent<engine::ui::Image>();
        EXPECT_NE(image->GetSprite(), nullptr) << "the icon table's picture arrived";
        EXPECT_EQ(image->GetColor(), engine::Color::White());
        const engine::Rect outline = engine::automation::UiQuery::ScreenRect(*button);
        const engine::Rect ink = test_support::Inked(timer->GetGameObject());
        // With an outline from x 100 to 300, the drawn countdown has to lie between 108 and 292.
        // The ink is compared rather than the timer's own box, which may be wider than its text.
        EXPECT_GE(ink.x, outline.x + 8);
        EXPECT_LE(ink.x + ink.width, outline.x + outline.width - 8);
        EXPECT_FALSE(test_support::Overlap(engine::automation::UiQuery::ScreenRect(*icon), ink));
        // Each look is instantiated under the same parent, so the old button is destroyed and a
        // frame run before the next one is made.
        engine::Destroy(button);
        Frame();
    }
}

// The longest mission titles, forced breaks and inline icons included, keep to their two lines inside
// the title's box on both pages' rows.
TEST_F(EventTemplatesLayoutTest, MissionTitlesWithABreakFitTheirRowsOnTwoLines) {
    auto* daily = engine::Instantiate(*engine::Resources::LoadPrefab("DailyAchievementsEventPopupItem"), popups)
                      ->GetComponent<game::DailyAchievementsEventPopupItem>();
    ASSERT_TRUE(daily);
    // The daily row comes from the popup item's own template field, so the test measures the row
    // which that popup refers to. The currency row is a prefab loaded by name.
    auto* dailyRow = engine::Instantiate(daily->missionItemTemplate, popups)
                         ->GetComponent<game::DailyAchievementsEventMissionItem>();
    auto* currencyRow = engine::Instantiate(*engine::Resources::LoadPrefab("CurrencyChallengeMission"), popups)
                            ->GetComponent<game::CurrencyChallengeMissionComponent>();
    ASSERT_TRUE(dailyRow && currencyRow);
    const struct {
        const char* page;
        engine::ui::Text* text;
        framework::TextMeshProSpriteManager* icons;
    } rows[] = {{"daily", dailyRow->missionTitleText.Get(), dailyRow->missionTitleIcons.Get()},
                {"currency", currencyRow->missionTitleText.Get(), currencyRow->missionTitleIcons.Get()}};
    for (const auto& row : rows) {
        for (const char* title : {"Watch rewarded ads 100 \n<sprite name=rewardedvideos> times.",
                                  "Complete 100 levels on \n your first try.", "Use any booster \n100 times.",
                                  "Collect 100 <sprite name=flower> in \nWord Points."}) {
            SCOPED_TRACE(std::string(row.page) + ": " + title);
            ASSERT_TRUE(row.text && row.icons);
            // The title goes in through the icon component, while the measurements below read the
            // text component beside it.
            row.icons->SetText(title);
            Frames(2);
            const engine::Rect box = engine::automation::UiQuery::ScreenRect(row.text->GetGameObject());
            EXPECT_LE(test_support::Lines(row.text->GetGameObject()), 2);
            // One unit of slack allows for rounding: a box 60 high accepts ink up to 61.
            EXPECT_LE(test_support::Inked(row.text->GetGameObject()).height, box.height + 1);
        }
    }
}

}  // namespace
}  // namespace currency_testing
