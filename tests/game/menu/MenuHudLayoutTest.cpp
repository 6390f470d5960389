#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "framework/serialization/CacheSystem.h"
#include "game/menu/MenuManager.h"
#include "support/UiLayout.h"
#include "tests/game/menu/MenuFixture.h"

namespace {

using engine::Rect;
using engine::automation::UiQuery;
using test_support::Inked;
using test_support::Inside;
using test_support::Lines;
using test_support::Overlap;

// The menu's HUD as a player sees it, with the coins and lives the test gives.
class MenuHudLayoutTest : public game_test::MenuFixture {
public:
    void Open(const std::string& user) {
        MakeUser(user);
        game::User::SetLevel(3);
        framework::CacheSystem::DataStorage().Write<std::int32_t>(game::MenuManager::ShowedDarkModeKey, 1);
        LoadMenu();
        Seconds(1.5);
    }
    static engine::GameObject& Part(const std::string& path) {
        engine::GameObject* object = UiQuery::FindByPath("App/Hud/" + path);
        if (!object) throw std::runtime_error("no " + path);
        return *object;
    }
};

}  // namespace

// Any amount a player can hold reads on one line between the coin and the plus.
TEST_F(MenuHudLayoutTest, TheCoinAmountStaysOnOneLineBetweenTheCoinAndThePlus) {
    for (int coins : {5, 250, 1000, 4705, 14000, 99999}) {
        SCOPED_TRACE(coins);
        FreshEngine(std::to_string(coins));
        Open(R"({"coin": )" + std::to_string(coins) + R"(, "life": 5})");
        engine::GameObject& count = Part("CoinButton/Count");
        ASSERT_EQ(count.GetComponent<engine::ui::Text>()->VisibleText(), std::to_string(coins));
        EXPECT_EQ(Lines(count), 1);
        const Rect inked = Inked(count);
        EXPECT_FALSE(Overlap(inked, UiQuery::ScreenRect(Part("CoinButton/Icon")))) << "under the coin";
        ASSERT_TRUE(Part("CoinButton/Plus").ActiveInHierarchy());
        EXPECT_FALSE(Overlap(inked, UiQuery::ScreenRect(Part("CoinButton/Plus")))) << "under the plus";
    }
}

// The lives countdown, and MAX, read whole beside the heart; the plus shown without lives
// leaves the countdown clear.
TEST_F(MenuHudLayoutTest, TheLivesCountdownStaysClearOfTheHeartAndThePlus) {
    struct Row {
        int lives;
        bool plus;
    };
    for (const Row& row : {Row{0, true}, Row{2, false}, Row{5, false}}) {
        SCOPED_TRACE(row.lives);
        FreshEngine(std::to_string(row.lives));
        Open(R"({"coin": 250, "life": )" + std::to_string(row.lives) + "}");
        engine::GameObject& timer = Part("LifeButton/Timer");
        EXPECT_EQ(Lines(timer), 1) << timer.GetComponent<engine::ui::Text>()->VisibleText();
        const Rect inked = Inked(timer);
        EXPECT_FALSE(Overlap(inked, UiQuery::ScreenRect(Part("LifeButton/Heart"))));
        engine::GameObject& plus = Part("LifeButton/Plus");
        ASSERT_EQ(plus.ActiveInHierarchy(), row.plus);
        if (row.plus) EXPECT_FALSE(Overlap(inked, UiQuery::ScreenRect(plus))) << "under the plus";
    }
}

// From 9:16 to 20:9 the HUD's pills and gear, the offer and event columns and the tab bar's tabs
// with the daily bubble stand inside the screen; the columns keep their 9:16 margin (in layout
// units), the pills do not run into each other, the tab bar stands on the bottom edge and the HUD
// keeps its gap from the top.
TEST_F(MenuHudLayoutTest, TheHudColumnsAndTabsStayInsideEveryPortraitPhone) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1080, 1920}, {720, 1280}, {1080, 2340}, {1080, 2400}, {1440, 3200}};
    const char* inside[] = {"Hud/CoinButton", "Hud/LifeButton", "Hud/SettingsButton", "OfferButtons", "EventButtons",
                            "TabBar/TabDaily", "TabBar/TabExtras", "TabBar/TabDaily/DailyBubble"};
    float columnMargin = 0;
    float hudGap = 0;
    bool first = true;
    for (const Size& size : sizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        FreshEngine(name);
        engine::render::Screen::SetWindowSize(size.width, size.height);
        Open(R"({"coin": 4705, "life": 5})");
        engine::GameObject* app = UiQuery::FindByPath("App");
        ASSERT_NE(app, nullptr);
        const Rect screen = UiQuery::ScreenRect(*app);
        // The tabs end at the screen's sides: half a pixel for rounding.
        const Rect slack{screen.x - 0.5f, screen.y - 0.5f, screen.width + 1, screen.height + 1};
        for (const char* path : inside) {
            engine::GameObject* object = UiQuery::FindByPath(std::string("App/") + path);
            ASSERT_NE(object, nullptr) << path;
            EXPECT_TRUE(Inside(UiQuery::ScreenRect(*object), slack)) << path;
        }
        EXPECT_FALSE(Overlap(UiQuery::ScreenRect(Part("CoinButton")), UiQuery::ScreenRect(Part("LifeButton"))));
        EXPECT_FALSE(Overlap(UiQuery::ScreenRect(Part("LifeButton")), UiQuery::ScreenRect(Part("SettingsButton"))));
        const float pixelsPerUnit = screen.width / app->Transform().GetRect().width;
        const Rect offers = UiQuery::ScreenRect(*UiQuery::FindByPath("App/OfferButtons"));
        const Rect events = UiQuery::ScreenRect(*UiQuery::FindByPath("App/EventButtons"));
        const float left = (offers.x - screen.x) / pixelsPerUnit;
        const float right = (screen.x + screen.width - events.x - events.width) / pixelsPerUnit;
        EXPECT_NEAR(left, right, 0.5f) << "the columns stand alike by their sides";
        const Rect bar = UiQuery::ScreenRect(*UiQuery::FindByPath("App/TabBar"));
        // Screen rectangles count y upwards from the bottom edge.
        EXPECT_NEAR(bar.y, screen.y, 0.5f) << "the tab bar stands on the bottom edge";
        const Rect coin = UiQuery::ScreenRect(Part("CoinButton"));
        // The row shrinks about its middle on a narrow screen, so its middle keeps the gap.
        const float hudTop = (screen.y + screen.height - coin.y - coin.height / 2) / pixelsPerUnit;
        if (first) {
            columnMargin = left;
            hudGap = hudTop;
        } else {
            EXPECT_NEAR(left, columnMargin, 0.5f);
            EXPECT_NEAR(hudTop, hudGap, 1.0f) << "the HUD keeps its gap from the top edge";
        }
        first = false;
    }
}
