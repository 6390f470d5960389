/*
 * Checks the shipped event buttons as they are laid out on screen. For each look it reads the JSON
 * file from the source assets, builds the button prefab it names under the popups, and measures
 * the icon and the countdown.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/Files.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "game/events/EventVisualData.h"
#include "game/icons/IconTables.h"
#include "support/UiLayout.h"
#include "tests/game/events/currency/CurrencyChallengePageFixture.h"

namespace currency_testing {
namespace {

class EventButtonTemplatesTest : public CurrencyChallengePageFixture {
protected:
    void SetUp() override {
        CurrencyChallengePageFixture::SetUp();
        // The icon tables have to be registered before a button is built, as its picture comes
        // from them.
        game::RegisterIconTables();
    }
};

// A menu button names its event by its icon; its countdown stays clear of the rounded edges.
TEST_F(EventButtonTemplatesTest, EveryShippedButtonShowsItsKindsIconOverAnInsetCountdown) {
    for (const char* look : {"CurrencyChallenge", "DailyAchievements", "LevelStreak", "WordPoint"}) {
        SCOPED_TRACE(look);
        const auto text = engine::Files::ReadAllText(std::string(QUADRELLE_SOURCE_ASSETS) +
                                                     "/bundles/looks/Events/" + look + ".json");
        const auto data = game::EventVisualData::FromJson(engine::json::Value::parse(text));
        const engine::Prefab* prefab = engine::Resources::LoadPrefab(data.button);
        ASSERT_NE(prefab, nullptr) << data.button;
        engine::GameObject* button = engine::Instantiate(*prefab, popups);
        engine::GameObject* icon = button->Find("Icon");
        ASSERT_NE(icon, nullptr);
        auto* timer = button->Find("Timer")->GetComponent<engine::ui::Text>();
        // A sample countdown is set by hand, as no event feeds these buttons.
        timer->SetText("13h 59m");
        Frames(3);
        auto* image = icon->GetComponent<engine::ui::Image>();
        EXPECT_NE(image->GetSprite(), nullptr) << "the icon table's picture arrived";
        EXPECT_EQ(image->GetColor(), engine::Color::White());
        const engine::Rect outline = engine::automation::UiQuery::ScreenRect(*button);
        // Measures the drawn text and not its box, which may be wider than the letters.
        const engine::Rect ink = test_support::Inked(timer->GetGameObject());
        // The text keeps at least 8 units from the left and right edges of the button.
        EXPECT_GE(ink.x, outline.x + 8);
        EXPECT_LE(ink.x + ink.width, outline.x + outline.width - 8);
        EXPECT_FALSE(test_support::Overlap(engine::automation::UiQuery::ScreenRect(*icon), ink));
        // Removed before the next look, so the buttons do not pile up under the popups.
        engine::Destroy(button);
        Frame();
    }
}

}  // namespace
}  // namespace currency_testing
