/*
 * Rebuilds the settings popup on a restarted engine for two device ids and measures where the id
 * text is drawn against the copy button's rectangle. The id is set before the popup is built, and
 * measuring waits until the popup has been shown for a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/UiQuery.h"
#include "engine/ui/Text.h"
#include "game/lives/MenuPopupFixture.h"
#include "game/player/GameUtilities.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/MenuPopups.h"
#include "support/UiLayout.h"

namespace game_test {
namespace {

using engine::automation::UiQuery;
using test_support::Inked;
using test_support::Lines;
using test_support::Overlap;

class SettingsLayoutTest : public MenuPopupFixture {};

// A device id as the game makes them reads on one line, clear of the Copy button beside it.
TEST_F(SettingsLayoutTest, TheDeviceIdStaysOnOneLineClearOfCopy) {
    // The same 36 characters in both letter cases: capitals can be wider, so one case fitting on a
    // line does not prove the other fits.
    for (const char* id : {"0f8fad5b-d9cb-469f-a165-70867728950e", "0F8FAD5B-D9CB-469F-A165-70867728950E"}) {
        SCOPED_TRACE(id);
        Restart();
        game::GameUtilities::SetDeviceID(id);
        game::SettingsPopup* settings = nullptr;
        {
            engine::Engine::BuildScope build(*engine);
            settings = game::BuildSettingsPopup(popups);
        }
        Ready();
        settings->Show(false);
        Seconds(1);
        ASSERT_TRUE(settings->Visible());
        engine::GameObject& line = settings->idText->GetGameObject();
        // Stops here on a different text, because the line count and overlap below would then
        // measure the wrong thing.
        ASSERT_EQ(settings->idText->VisibleText(), std::string(" ID: ") + id);
        EXPECT_EQ(Lines(line), 1);
        EXPECT_FALSE(Overlap(Inked(line), UiQuery::ScreenRect(settings->copyButton->GetGameObject())));
    }
}

}  // namespace
}  // namespace game_test
