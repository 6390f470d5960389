/*
 * Covers two helpers around the game: the support mail link and the developer tools. The mail
 * tests send through MailSender and inspect the link that the URL opener recorded, down to its
 * escaping. The tool tests register the options on the developer panel, set values and press
 * buttons there as a tester would, then look at the player, the scenes, the stores and the log.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/utilities/Storage.h"
#include "game/services/debug/DebugOptions.h"
#include "game/services/support/MailSender.h"

namespace game::testing {
namespace {

class SupportTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        DeploymentSettings deployment;
        deployment.supportAddress = "help@quadrelle.example";
        // Sending needs an address, so one is set for every test here; a test without an address
        // clears it again.
        Settings().Set(deployment);
    }
    std::vector<std::string> Opened() { return engine->GetSystem<engine::device::UrlOpener>().Opened(); }
};

TEST_F(SupportTest, TheMailLinkEscapesSpacesAsPercentTwentyAndPlusAsPercentTwoB) {
    struct Row {
        const char* name;
        const char* type;
        const char* subject;
    };
    // An empty type falls back to "Support". In the second row the spaces become %20, the plus %2B
    // and the brackets %5B and %5D, so "Bug + Crash" ends as %5BBug%20%2B%20Crash%5D.
    const Row rows[] = {
        {"no type", "", "subject=Quadrelle%20%5BSupport%5D&"},
        {"a type with a plus", "Bug + Crash", "subject=Quadrelle%20%5BBug%20%2B%20Crash%5D&"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(MailSender::Send(row.type)) << row.name;
        // The opener keeps earlier links too, so the newest is the one this row's Send has just
        // opened.
        const std::string link = Opened().back();
        EXPECT_EQ(link.rfind("mailto:help@quadrelle.example?", 0), 0u) << row.name;
        EXPECT_NE(link.find(row.subject), std::string::npos) << row.name << ": " << link;
        // Form encoding would write a space as a plus, which a mail program may show literally; so
        // neither character may be left in the link.
        EXPECT_EQ(link.find('+'), std::string::npos) << row.name;
        EXPECT_EQ(link.find(' '), std::string::npos) << row.name;
    }
    // The link of the last row is enough here, since the parts checked below do not depend on the
    // type.
    const std::string link = Opened().back();
    EXPECT_NE(link.find("&body=%0A%0A%0A%0A%0A%0A%0A%0A%0APlease%2C%20don%27t%20change"), std::string::npos);
    // The two ids are letters, digits and dashes, which need no escaping, so they can be compared
    // as they are. The bar between them becomes %7C.
    EXPECT_NE(link.find("User%20ID%3A%20" + player.deviceId + "%7C" + player.installId), std::string::npos);
    EXPECT_NE(link.find("App%20Name%3A%20Quadrelle%0AApp%20Version%3A%20" QUADRELLE_VERSION),
              std::string::npos);
}

TEST_F(SupportTest, WithoutAnAddressNoMailIsOpened) {
    // Empty settings replace the ones from SetUp and so take the address away.
    Settings().Set({});
    EXPECT_FALSE(MailSender::Send("Support"));
    // The second call fails like the first but must not add another log line.
    EXPECT_FALSE(MailSender::Send("Support"));
    EXPECT_TRUE(Opened().empty());
    int lines = 0;
    for (const auto& line : logs)
        lines += line.message.find("\"supportAddress\" is not set") != std::string::npos;
    EXPECT_EQ(lines, 1) << "said once";
}

class DebugOptionsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        sdk.developerOptions = true;
        Reconfigure();
        // The options are registered before each test; if that fails, the assertion keeps the test
        // body from running.
        ASSERT_TRUE(DebugOptions::Register(Panel()));
    }
    engine::sdk::DeveloperOptions& Panel() { return engine->GetSystem<engine::sdk::DeveloperOptions>(); }
};

TEST_F(DebugOptionsTest, TheToolsExistOnlyWithDeveloperOptionsOn) {
    sdk.developerOptions = false;
    Reconfigure();
    engine::sdk::DeveloperOptions& panel = Panel();
    // SetUp has already registered the tools, so they are taken out first, or the final check
    // would find them. The loop walks a copy because Remove changes the panel's own list.
    for (const auto& option : std::vector(panel.Options())) panel.Remove(option.name);
    EXPECT_FALSE(DebugOptions::Register(panel));
    EXPECT_TRUE(panel.Options().empty());
}

TEST_F(DebugOptionsTest, GotoLevelStoresTheLevelAndOpensTheMenu) {
    engine->Scenes().Register("Menu", [](engine::Scene&) {});
    // The menu can be reached by its short name or by its path, and both lead to the scene whose
    // active name is checked at the end.
    engine->Scenes().RegisterAlias("Scenes/Menu", "Menu");
    // A number above the range is accepted and cut down to the maximum, so SetInt still returns
    // true.
    ASSERT_TRUE(Panel().SetInt("LevelNo", 5000));
    EXPECT_EQ(Panel().GetInt("LevelNo"), DebugOptions::MaxLevel) << "the panel keeps it in range";
    ASSERT_TRUE(Panel().SetInt("LevelNo", 0));
    // The panel is opened first so that the later check proves that the button closed it.
    Panel().Show();
    ASSERT_TRUE(Panel().Press("GotoLevel"));
    // The fake player starts at level 12, so 0 can only come from the button.
    EXPECT_EQ(player.level, 0) << "level 0 is stored as it is";
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_TRUE(Logged(engine::LogType::Info, "Going to Level 0"));
    engine->StepFrames(3);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), "Menu");
}

TEST_F(DebugOptionsTest, ABadDateTextIsIgnored) {
    ASSERT_TRUE(Panel().SetText("Date", "2025-03-05"));
    EXPECT_EQ(Panel().GetText("Date"), "2025-03-05");
    // SetText returns true for the unreadable text as well, so the refusal shows in the kept date
    // and in the warning.
    ASSERT_TRUE(Panel().SetText("Date", "the fifth of March"));
    EXPECT_EQ(Panel().GetText("Date"), "2025-03-05");
    EXPECT_TRUE(Logged(engine::LogType::Warning, "\"the fifth of March\" is not a date"));
}

TEST_F(DebugOptionsTest, ResetAllGameWipesTheStoreKeepsTheDeviceIdAndEnds) {
    // Three places are filled: the device store, the cache's storage and the settings entry with
    // the device id. The wipe must empty the first two and leave the third.
    Context().DeviceStore().Write("user", std::string("{\"coin\":90}"));
    framework::CacheSystem::DataStorage().Write("install_id", std::string("0f8f"));
    framework::Storage::SetValue("CKeySettings", R"({"deviceId":"a1b2"})");
    ASSERT_TRUE(Panel().Press("ResetAllGame"));

    EXPECT_FALSE(Context().DeviceStore().HasKey("user"));
    EXPECT_FALSE(framework::CacheSystem::DataStorage().HasKey("install_id"));
    EXPECT_EQ(framework::Storage::GetValue("CKeySettings"), R"({"deviceId":"a1b2"})");
    // Quitting is only requested at this point and code still runs, so a late save must not bring
    // old data back into the wiped store.
    Context().DeviceStore().Write("user", std::string("written on the way out"));
    EXPECT_FALSE(Context().DeviceStore().HasKey("user")) << "nothing is saved after the wipe";
    EXPECT_TRUE(engine->QuitRequested()) << "the next launch starts fresh";
    EXPECT_FALSE(engine->Scenes().IsLoading()) << "no scene is reloaded";
}

}  // namespace
}  // namespace game::testing
