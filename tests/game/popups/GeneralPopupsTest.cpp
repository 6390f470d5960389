/*
 * Drives four general popups through their buttons and checks what each press does to visibility,
 * events, opened links and the theme. SetUp builds them on one canvas and then initialises the
 * popup service. A test usually opens a popup, presses a button and checks at once, then lets a
 * second pass for whatever waits on the hide motion. Links are read back from the UrlOpener
 * system, and theme changes from a subscription to ThemeManager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/UrlOpener.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "game/popups/ConnectionLostPopup.h"
#include "game/popups/DarkModePopup.h"
#include "game/popups/HowToPlayPopup.h"
#include "game/popups/PopupService.h"
#include "game/popups/UpdatePopup.h"
#include "game/scenes/GeneralPopups.h"
#include "game/theme/ThemeManager.h"
#include "tests/game/GameFixture.h"

namespace {

using game::ThemeManager;
using game::ThemeMode;

// Calls the click handler directly with default event data, so no pointer position or hit test is
// involved.
void Press(game::UIButton& button) {
    engine::input::PointerEventData data;
    button.OnPointerClick(data);
}

// The general popups as a scene builds them, over the fixture's canvas and transition manager.
class GeneralPopupsTest : public game_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Manager();
        connectionLost = game::BuildConnectionLostPopup(canvas);
        update = game::BuildUpdatePopup(canvas);
        howToPlay = game::BuildHowToPlayPopup(canvas);
        darkMode = game::BuildDarkModePopup(canvas);
        Frame();
        // Runs last, when all four popups are built and have had a frame. The lookups by class in
        // the tests need it.
        game::PopupService::Initialize();
    }
    // Shown, with its motions done.
    void Open(game::BasePopup& popup) {
        popup.Show(false);
        Seconds(1);
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(popup.Visible());
    }
    engine::Color PanelColor(game::BasePopup& popup) {
        // The panel's image stands for the themed parts: its colour tells whether a popup has
        // taken the current theme.
        return popup.GetGameObject().Find("Panel")->GetComponent<engine::ui::Image>()->GetColor();
    }

    game::ConnectionLostPopup* connectionLost = nullptr;
    game::UpdatePopup* update = nullptr;
    game::HowToPlayPopup* howToPlay = nullptr;
    game::DarkModePopup* darkMode = nullptr;
};

TEST_F(GeneralPopupsTest, EachStartsHiddenAndIsFoundByItsClass) {
    EXPECT_EQ(game::PopupService::GetPopup<game::ConnectionLostPopup>(), connectionLost);
    EXPECT_EQ(game::PopupService::GetPopup<game::UpdatePopup>(), update);
    EXPECT_EQ(game::PopupService::GetPopup<game::HowToPlayPopup>(), howToPlay);
    EXPECT_EQ(game::PopupService::GetPopup<game::DarkModePopup>(), darkMode);
    for (game::BasePopup* popup :
         std::vector<game::BasePopup*>{connectionLost, update, howToPlay, darkMode}) {
        EXPECT_FALSE(popup->Visible()) << popup->GetName();
        // Being hidden has two sides, the popup's own state and its object being inactive in the
        // scene, and both must hold from the start.
        EXPECT_FALSE(popup->GetGameObject().ActiveInHierarchy()) << popup->GetName();
    }
}

TEST_F(GeneralPopupsTest, ConnectionLostHidesFromOKAndFromItsCloseControl) {
    int oks = 0;
    int hidden = 0;
    connectionLost->OK.Subscribe([&](game::ConnectionLostPopup&) { ++oks; });
    connectionLost->HideCompleted().Subscribe([&](game::IPopup&) { ++hidden; });

    Open(*connectionLost);
    Press(*connectionLost->okButton);
    EXPECT_EQ(oks, 1);
    // Visible turns false with the press, but HideCompleted is counted only after the time for the
    // hide motion has passed.
    EXPECT_FALSE(connectionLost->Visible());
    Seconds(1);
    EXPECT_EQ(hidden, 1);

    Open(*connectionLost);
    Press(*connectionLost->closeButton);
    EXPECT_EQ(oks, 1) << "the close control is not OK";
    EXPECT_FALSE(connectionLost->Visible());
    Seconds(1);
    // The second hide raises the event again, so the count goes to 2, while the OK count stays at
    // 1.
    EXPECT_EQ(hidden, 2);
}

TEST_F(GeneralPopupsTest, HowToPlayClosesFromItsCloseControl) {
    Open(*howToPlay);
    Press(*howToPlay->closeButton);
    EXPECT_FALSE(howToPlay->Visible());
    Seconds(1);
    EXPECT_FALSE(howToPlay->GetGameObject().ActiveInHierarchy());
}

// The first argument of Initialize makes the update mandatory. OK then opens the address and hides
// nothing, and the second that passes before the check would reveal a late hide.
TEST_F(GeneralPopupsTest, AMandatoryUpdateHasNoSkipAndOKLeavesItUp) {
    engine->GetSystem<engine::device::UrlOpener>();
    update->Initialize(true, "https://store.example/quadrelle");
    Open(*update);
    EXPECT_FALSE(update->skipButton->GetGameObject().ActiveInHierarchy());
    Press(*update->okButton);
    Seconds(1);
    EXPECT_TRUE(update->Visible());
    EXPECT_EQ(engine->GetSystem<engine::device::UrlOpener>().Opened(),
              std::vector<std::string>{"https://store.example/quadrelle"});
}

TEST_F(GeneralPopupsTest, SkipHidesTheUpdateAndIsRaisedOnce) {
    int skips = 0;
    update->Skip.Subscribe([&](game::UpdatePopup&) { ++skips; });
    update->Initialize(false, "https://store.example/quadrelle");
    Open(*update);
    // Stops here if the button is inactive, since Press would call its handler all the same and
    // the test would prove nothing.
    ASSERT_TRUE(update->skipButton->GetGameObject().ActiveInHierarchy());
    Press(*update->skipButton);
    EXPECT_EQ(skips, 1);
    EXPECT_FALSE(update->Visible());
    // Skipping must not open the store address.
    EXPECT_TRUE(engine->GetSystem<engine::device::UrlOpener>().Opened().empty());
}

TEST_F(GeneralPopupsTest, OnlyAnHttpsAddressWithAHostOrAStoreLinkIsOpened) {
    auto& opener = engine->GetSystem<engine::device::UrlOpener>();
    // Registers the Android store scheme with the opener, so that the rows with that scheme can be
    // opened at all.
    opener.SetStoreSchemes({"market"});
    // Each row is one address and whether it may be opened. The accepted ones are https with a
    // proper host, in any letter case and with an optional numeric port, or the platform's own
    // store scheme with something after it. In the row with credentials, the text before the @
    // only looks like the host; the real one follows it.
    const struct {
        const char* name;
        const char* url;
        bool opened;
    } rows[] = {
        {"https with a host and a path", "https://store.example/apps/quadrelle?id=7", true},
        {"https with a port", "https://store.example:443/q", true},
        {"https in capitals", "HTTPS://Store.Example/q", true},
        {"the store's own scheme", "market://details?id=com.quadrelle", true},
        {"another store's scheme", "itms-apps://apps.example/q", false},
        {"http", "http://store.example/q", false},
        {"javascript", "javascript:alert(1)", false},
        {"a path", "/apps/quadrelle", false},
        {"spaces", "https://store.example/q q", false},
        {"a space before the scheme", " https://store.example/q", false},
        {"https without a host", "https:///q", false},
        {"https without slashes", "https:store.example", false},
        {"credentials before the host", "https://store.example@elsewhere.example/q", false},
        {"a host with an underscore", "https://store_example/q", false},
        {"a label that starts with a hyphen", "https://-store.example/q", false},
        {"an empty label", "https://store..example/q", false},
        {"a port that is no number", "https://store.example:44x/q", false},
        {"a backslash", "https://store.example\\@elsewhere/q", false},
        {"the store scheme with nothing after it", "market:", false},
        {"empty", "", false},
    };
    // The opener's list grows over the whole loop, so the running total shows both that an
    // accepted row adds one entry and that a refused one adds none.
    std::size_t opens = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rule is checked by itself first and then through the OK button, so a popup that
        // skipped the check would fail below.
        EXPECT_EQ(game::UpdatePopup::IsSafeStoreUrl(row.url, "market"), row.opened);
        // The warning has to come from this row and not from an earlier refusal.
        logs.clear();
        update->Initialize(true, row.url);
        update->OKButtonClick();
        if (row.opened) ++opens;
        // Also guards the next check: after an accepted row the list cannot be empty when its last
        // entry is read.
        ASSERT_EQ(opener.Opened().size(), opens);
        if (row.opened) {
            // The address is passed on unchanged; the row in capitals is not rewritten to lower
            // case.
            EXPECT_EQ(opener.Opened().back(), row.url);
        } else {
            EXPECT_TRUE(Logged(engine::LogType::Warning, "UpdatePopup: the store address")) << row.url;
        }
    }
    // A platform without a store scheme of its own takes https only.
    EXPECT_FALSE(game::UpdatePopup::IsSafeStoreUrl("market://details?id=q", ""));
    EXPECT_EQ(game::UpdatePopup::StoreScheme(engine::device::Platform::Android), "market");
    // A platform of this kind yields the empty scheme that the check above has just refused.
    EXPECT_EQ(game::UpdatePopup::StoreScheme(engine::device::Platform::Other), "");
}

// The steps build on one another: light and kept, switched to dark, then kept light again. The
// list of changes is never cleared, so the last comparison holds both changes in order.
TEST_F(GeneralPopupsTest, KeepWhenLightRaisesNothingAndSwitchTurnsEveryThemedPartDark) {
    std::vector<ThemeMode> changes;
    ThemeManager::ThemeChanged().Subscribe([&](ThemeMode mode) { changes.push_back(mode); });
    Open(*darkMode);
    const engine::Color light = PanelColor(*darkMode);

    Press(*darkMode->keepButton);
    // Light is already the current mode, so choosing it again is no change and subscribers hear
    // nothing.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(ThemeManager::Current(), ThemeMode::Light);
    EXPECT_FALSE(darkMode->Visible());
    // No time passes between the press and this check, unlike with the other popups, whose objects
    // are checked after their motion.
    EXPECT_FALSE(darkMode->GetGameObject().ActiveInHierarchy()) << "Keep hides at once";

    Open(*darkMode);
    Press(*darkMode->switchButton);
    EXPECT_EQ(changes, std::vector<ThemeMode>{ThemeMode::Dark});
    EXPECT_EQ(ThemeManager::Current(), ThemeMode::Dark);
    EXPECT_FALSE(darkMode->GetGameObject().ActiveInHierarchy()) << "Switch hides at once";

    // A popup that was hidden during the change catches up when it shows.
    Open(*connectionLost);
    EXPECT_NE(PanelColor(*connectionLost), light);
    // Being different from the light colour would not prove a dark one, so the red part is held
    // below 0.3 as well.
    EXPECT_LT(PanelColor(*connectionLost).r, 0.3f);

    Open(*darkMode);
    // Keep means light and not "leave as it is": pressed in dark mode, it switches back and raises
    // a change.
    Press(*darkMode->keepButton);
    EXPECT_EQ(changes, (std::vector<ThemeMode>{ThemeMode::Dark, ThemeMode::Light}));
    // This popup is still open from before, so here the colour changes while it is shown, where
    // the earlier check covered a change while it was hidden.
    EXPECT_EQ(PanelColor(*connectionLost), light);
}

}  // namespace
