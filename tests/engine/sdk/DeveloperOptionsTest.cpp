/*
 * Checks the developer panel: when it may open, how named options are read, set and pressed, and
 * when its presenter is told to redraw. Options work on variables of the test through getter and
 * setter lambdas, so a change can be seen both in the panel and in the variable. The presenter
 * writes its calls to a list, whose order shows what the panel did.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "engine/sdk/devpanel/DeveloperOptions.h"

namespace engine::sdk {
namespace {

// The panel takes ownership of the presenter, so the calls go to a vector owned by the test, which
// must outlive the presenter's use of it. Open also notes the number of options at that moment,
// for example "open:0" for an empty panel.
struct RecordingPresenter : IDeveloperPanelPresenter {
    explicit RecordingPresenter(std::vector<std::string>& log) : calls(log) {}
    void Open(DeveloperOptions& o) override { calls.push_back("open:" + std::to_string(o.Options().size())); }
    void Refresh(DeveloperOptions&) override { calls.push_back("refresh"); }
    void Close() override { calls.push_back("close"); }
    std::vector<std::string>& calls;
};

class DeveloperOptionsTest : public testing::SdkFixture {
protected:
    DeveloperOptions& Panel() { return engine->GetSystem<DeveloperOptions>(); }
};

TEST_F(DeveloperOptionsTest, StaysShutUnlessEnabled) {
    std::vector<std::string> calls;
    Panel().SetPresenter(std::make_unique<RecordingPresenter>(calls));
    Panel().Configure(settings);
    // While the panel is disabled, Show leaves the presenter alone and logs a hint that names the
    // switch.
    Panel().Show();
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Logged(LogType::Info, "--dev-options"));

    settings.developerOptions = true;
    Panel().Configure(settings);
    int shown = 0;
    Panel().Shown.Subscribe([&] { ++shown; });
    Panel().Show();
    // Showing an open panel does nothing: shown stays at 1 and the list holds one open entry. The
    // Toggle below then closes it.
    Panel().Show();
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_EQ(shown, 1);
    Panel().Toggle();
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_EQ(calls, (std::vector<std::string>{"open:0", "close"}));
}

TEST_F(DeveloperOptionsTest, OptionsByNameWithRangesTextsAndButtons) {
    int gap = 100;
    std::string tester = "none";
    int pressed = 0;
    Panel().AddInt(
        "Interstitial gap", "Ads", 0, 2000, [&] { return gap; }, [&](int v) { gap = v; });
    Panel().AddText(
        "Tester", "Player", [&] { return tester; }, [&](const std::string& v) { tester = v; });
    Panel().AddButton("Add coins", "Player", [&] { ++pressed; });
    Panel().AddButton("Add coins", "Player", [&] { pressed += 10; });  // the same name replaces

    struct Row {
        const char* name;
        int set;
        int expected;
    };
    // Values outside 0 to 2000 are clamped, not refused: SetInt returns true for -5 and stores 0,
    // and for 5000 it stores 2000.
    for (const Row& row : {Row{"inside", 250, 250}, Row{"below", -5, 0}, Row{"above", 5000, 2000}}) {
        EXPECT_TRUE(Panel().SetInt("Interstitial gap", row.set)) << row.name;
        EXPECT_EQ(gap, row.expected) << row.name;
        EXPECT_EQ(Panel().GetInt("Interstitial gap"), row.expected) << row.name;
    }
    EXPECT_TRUE(Panel().SetText("Tester", "qa-7"));
    EXPECT_EQ(Panel().GetText("Tester"), "qa-7");
    EXPECT_TRUE(Panel().Press("Add coins"));
    // Only the second handler ran; had both been kept, the sum would be 11. The replaced button
    // also leaves three options, not four.
    EXPECT_EQ(pressed, 10);
    EXPECT_EQ(Panel().Options().size(), 3u);

    // A name that exists with another kind fails just like an unknown name: the setters and Press
    // return false, and GetInt gives nullopt.
    EXPECT_FALSE(Panel().SetInt("Tester", 3)) << "the wrong kind";
    EXPECT_FALSE(Panel().Press("Tester"));
    EXPECT_FALSE(Panel().Press("Nothing"));
    EXPECT_EQ(Panel().GetInt("Nothing"), std::nullopt);
    EXPECT_TRUE(Panel().Remove("Tester"));
    EXPECT_FALSE(Panel().Remove("Tester"));
}

TEST_F(DeveloperOptionsTest, AnOpenPanelRefreshesAndTheEntryTriggerIsTheGames) {
    settings.developerOptions = true;
    Panel().Configure(settings);
    std::vector<std::string> calls;
    Panel().SetPresenter(std::make_unique<RecordingPresenter>(calls));
    EXPECT_FALSE(Panel().EntryTrigger());
    Panel().SetEntryTrigger(true);
    EXPECT_TRUE(Panel().EntryTrigger());
    Panel().AddButton("Reset", "", [] {});
    Panel().Show();
    // Adding an option to an open panel refreshes it, and so does pressing one. "Reset" was added
    // before Show, so it appears in "open:1" and not as a refresh.
    Panel().AddButton("Crash", "", [] {});
    Panel().Press("Reset");
    EXPECT_EQ(calls, (std::vector<std::string>{"open:1", "refresh", "refresh"}));
}

}  // namespace
}  // namespace engine::sdk
