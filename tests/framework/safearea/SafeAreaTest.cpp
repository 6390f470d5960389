/*
 * Checks how screen size, insets, dpi and settings turn into pixel rectangles, anchors and canvas
 * scaling. The tests set Screen values first, then ask a calculator directly or create a component
 * and read back what it applied. Unqualified SafeArea is the static calculator behind
 * SafeAreaComponent, while screen::SafeArea is a component that also drives a CanvasScaler.
 * Settings are held in static state, so changing them means resetting that state before the next
 * query.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/StaticState.h"
#include "framework/safearea/SafeArea.h"
#include "framework/safearea/SafeAreaAdjuster.h"
#include "framework/safearea/SafeAreaComponent.h"
#include "framework/safearea/ScreenSafeArea.h"
#include "support/EngineFixture.h"

using namespace framework;
using engine::Rect;
using engine::Vector2;
using engine::render::Screen;

namespace {

class SafeAreaTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }

    // Resetting first makes the next query load the asset again instead of using settings from an
    // earlier row. The factory keeps its own copy of edit because it runs after this method has
    // returned. It starts from a default SafeAreaData, so edit only sets the fields that matter to
    // the test.
    void UseData(std::function<void(SafeAreaData&)> edit) {
        StaticState::ResetAll();
        engine::Resources::RegisterAsset<SafeAreaData>(SafeAreaData::ResourcePath, [edit] {
            auto data = std::make_shared<SafeAreaData>();
            edit(*data);
            return data;
        });
    }

    SafeAreaComponent* MakePanel(bool banner, bool top, bool bottom) {
        // The scope holds back the panel's start-up until the three switches are set. It closes on
        // return, so callers get a panel whose anchors are already applied, without stepping a
        // frame.
        engine::Engine::BuildScope scope(*engine);
        auto* panel = engine::GameObject::Create("Panel")->AddComponent<SafeAreaComponent>();
        panel->SetUseBanner(banner);
        panel->SetTop(top);
        panel->SetBottom(bottom);
        return panel;
    }
};

// The tolerance is absolute: a hundredth of a pixel for pixel rectangles, but a hundredth of the
// screen for normalised ones.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST_F(SafeAreaTest, PanelsFollowTheCalculatorOnATallPhone) {
    struct Row {
        const char* name;
        float percentBottom;
        bool banner, top, bottom;
        // Y counts upwards from the bottom of the screen. In the half-inset row 80 x 0.5 = 40
        // while the top edge stays at 2280, so the height is 2240. In the banner row 80 + 216 =
        // 296, and 2280 - 296 leaves 1984.
        Rect pixels;
    };
    // 1080 x 2400 with an 80 px bottom inset and a 120 px top inset: the device area is y 80, height 2200.
    const std::vector<Row> rows = {
        {"both insets kept", 100, false, true, true, {0, 80, 1080, 2200}},
        {"bottom inset ignored: from the screen's bottom to the area's top",
         100,
         false,
         true,
         false,
         {0, 0, 1080, 2280}},
        {"top inset ignored: from the area's bottom to the screen's top",
         100,
         false,
         false,
         true,
         {0, 80, 1080, 2320}},
        {"half the bottom inset kept", 50, false, true, true, {0, 40, 1080, 2240}},
        {"a banner band of 0.09 x 2400 above the bottom inset", 100, true, true, true, {0, 296, 1080, 1984}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Screen::SetSize(1080, 2400);
        // Insets are given in the order left, top, right, bottom.
        Screen::SetSafeAreaInsets({0, 120, 0, 80});
        UseData([&row](SafeAreaData& data) { data.percentBottom = row.percentBottom; });
        ExpectRect(SafeArea::GetSafeArea(row.banner, row.top, row.bottom), row.pixels);
        SafeAreaComponent* panel = MakePanel(row.banner, row.top, row.bottom);
        const auto& t = panel->Transform();
        // Anchors are fractions of the screen height: the first row gives 80 / 2400 = 0.0333 for
        // the lower one and 2280 / 2400 = 0.95 for the upper.
        EXPECT_NEAR(t.AnchorMin().y, row.pixels.y / 2400, 1e-5f);
        EXPECT_NEAR(t.AnchorMax().y, (row.pixels.y + row.pixels.height) / 2400, 1e-5f);
        EXPECT_EQ(t.AnchorMin().x, 0);
        EXPECT_EQ(t.AnchorMax().x, 1);
        ExpectRect(panel->LastSafeArea(), row.pixels);
    }
    Screen::SetSafeAreaInsets({0, 120, 0, 80});
    // GetDefault takes no banner or edge switches, so it gives the plain device area as fractions
    // of the screen.
    const Rect n = SafeArea::Data().GetDefault();
    ExpectRect(n, {0, 80.0f / 2400, 1, 2200.0f / 2400});
}

TEST_F(SafeAreaTest, BannerHeightsRoundHalfToEven) {
    struct Row {
        float dpi;
        float android;
        int ios;
    };
    // The values fit dpi / 160 times 62 for Android and times 54 for iOS. Only 440 dpi lands on
    // halves: 170.5 becomes 170 and 148.5 becomes 148, where rounding halves up would give 171 and
    // 149.
    const std::vector<Row> rows = {{440, 170, 148}, {480, 186, 162}, {326, 126, 110}, {160, 62, 54}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dpi);
        Screen::SetDpi(row.dpi);
        EXPECT_EQ(screen::SafeArea::CalculateBannerHeightAndroid(), row.android);
        EXPECT_EQ(screen::SafeArea::CalculateBannerSize(), row.android);
        EXPECT_EQ(screen::SafeArea::CalculateBannerHeightIos(), row.ios);
    }
}

TEST_F(SafeAreaTest, TheGameHalfFitsTheScalerByTheNarrowerSide) {
    struct Row {
        const char* name;
        int width, height;
        engine::render::SafeAreaInsets insets;
        screen::SafeArea::Fit fit;
        float safeAreaScale;
        Vector2 reference;
        float match;
        float scale;
    };
    // The expected numbers start from an 800 x 1400 reference. On the first screen 1080 / 800 =
    // 1.35 is less than 2400 / 1400 = 1.71, so width decides. On the second the safe height is
    // 1600, and 1600 / 1400 = 1.14 is less than 1.35, so height decides. The reference height then
    // grows by 1700 / 1600 = 1.0625 to 1487.5, which keeps 1400 units inside the safe part.
    const std::vector<Row> rows = {
        {"1080 x 2400, all safe: by width",
         1080,
         2400,
         {},
         screen::SafeArea::Fit::Width,
         1,
         {800, 1400},
         0,
         1.35f},
        {"1080 x 1700 under a 100 px notch: by height",
         1080,
         1700,
         {0, 100, 0, 0},
         screen::SafeArea::Fit::Height,
         1.0625f,
         {800, 1487.5f},
         1,
         1700 / 1487.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Screen::SetSize(row.width, row.height);
        Screen::SetSafeAreaInsets(row.insets);
        auto* canvas = engine::GameObject::Create("Canvas");
        auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
        // The fitter sits under the canvas that holds the scaler, and Init writes its reference
        // resolution and match value there.
        auto* fitter = engine::GameObject::Create("Area", canvas)->AddComponent<screen::SafeArea>();
        EXPECT_FALSE(fitter->IsResized()) << "nothing resizes until Init while CanInit is off";
        fitter->Init();
        EXPECT_EQ(fitter->GetFit(), row.fit);
        EXPECT_NEAR(fitter->SafeAreaScale(), row.safeAreaScale, 1e-5f);
        EXPECT_NEAR(scaler->ReferenceResolution().x, row.reference.x, 1e-3f);
        EXPECT_NEAR(scaler->ReferenceResolution().y, row.reference.y, 1e-3f);
        EXPECT_EQ(scaler->MatchWidthOrHeight(), row.match);
        EXPECT_NEAR(fitter->Scale(), row.scale, 1e-5f);
        const auto& t = fitter->Transform();
        EXPECT_NEAR(t.AnchorMax().y, 1 - row.insets.top / row.height, 1e-5f);
        // With zero offsets the edges lie exactly on the anchors.
        EXPECT_EQ(t.OffsetMin(), Vector2(0, 0));
        EXPECT_EQ(t.OffsetMax(), Vector2(0, 0));
        // A marker value: if Init ran its work again, it would put a reference 800 units wide
        // back.
        scaler->SetReferenceResolution({1, 1});
        fitter->Init();
        EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1, 1)) << "a second Init does nothing";
        engine::DestroyImmediate(canvas);
    }
}

TEST_F(SafeAreaTest, TheGameHalfCutsTheBannerOnlyWhileOneShows) {
    Screen::SetSize(1080, 2400);
    Screen::SetDpi(480);
    screen::SafeArea::SetCanInit(true);
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::CanvasScaler>();
    screen::SafeArea* fitter;
    {
        // Both banner settings must be in place before start-up, because with CanInit on the
        // fitter resizes at that point, without a call to Init.
        engine::Engine::BuildScope scope(*engine);
        fitter = engine::GameObject::Create("Area", canvas)->AddComponent<screen::SafeArea>();
        fitter->scaleForBanner = true;
        fitter->SetBannerActive(true);
    }
    EXPECT_TRUE(fitter->IsResized()) << "CanInit lets it resize when created";
    // The band is 62 x 480 / 160 = 186 px, taken from the dpi and not from the 0.09 share of the
    // height, which would be 216.
    ExpectRect(fitter->Area(), {0, 186, 1080, 2400 - 186});
}

TEST_F(SafeAreaTest, TheAdjusterFollowsAChangeInTheNextFrame) {
    Screen::SetSize(1080, 1920);
    auto* adjuster = engine::GameObject::Create("Panel")->AddComponent<screen::SafeAreaAdjuster>();
    engine->Step(engine::Engine::FrameInterval);
    EXPECT_EQ(adjuster->Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(adjuster->Transform().AnchorMax(), Vector2(1, 1));
    Screen::SetSafeAreaInsets({54, 192, 108, 96});
    // The adjuster picks up new insets while a frame runs, so its anchors are read only after a
    // step.
    engine->Step(engine::Engine::FrameInterval);
    // Each side is divided by its own dimension: left 54 / 1080 = 0.05, bottom 96 / 1920 = 0.05,
    // right 1 - 108 / 1080 = 0.9, top 1 - 192 / 1920 = 0.9.
    EXPECT_NEAR(adjuster->Transform().AnchorMin().x, 0.05f, 1e-6f);
    EXPECT_NEAR(adjuster->Transform().AnchorMin().y, 0.05f, 1e-6f);
    EXPECT_NEAR(adjuster->Transform().AnchorMax().x, 0.9f, 1e-6f);
    EXPECT_NEAR(adjuster->Transform().AnchorMax().y, 0.9f, 1e-6f);
}

TEST_F(SafeAreaTest, RefreshAppliesOnlyWhatChanged) {
    Screen::SetSize(1080, 1920);
    SafeAreaComponent* panel = MakePanel(false, true, true);
    // Anchors set by hand act as a marker. Refresh leaves them alone because the area is the same
    // as the last one applied, whatever the anchors say now.
    panel->Transform().SetAnchors({0.2f, 0.2f}, {0.3f, 0.3f});
    panel->Refresh();
    EXPECT_EQ(panel->Transform().AnchorMin(), Vector2(0.2f, 0.2f)) << "nothing changed, nothing applied";
    Screen::SetSafeAreaInsets({0, 0, 0, 192});
    panel->Refresh();
    EXPECT_NEAR(panel->Transform().AnchorMin().y, 0.1f, 1e-6f);
    // Anchors that would be negative are refused but remembered.
    panel->ApplySafeArea({-10, 0, 100, 100});
    // The 192 / 1920 = 0.1 from the refresh is still there; applying the refused area, with its y
    // of 0, would have moved it to 0.
    EXPECT_NEAR(panel->Transform().AnchorMin().y, 0.1f, 1e-6f);
    EXPECT_EQ(panel->LastSafeArea(), (Rect{-10, 0, 100, 100}));
}

TEST_F(SafeAreaTest, AMissingSettingsAssetIsLoggedAndTheDefaultsApply) {
    Screen::SetSize(1000, 2000);
    // The default banner share is 0.09, so 0.09 x 2000 = 180 px are cut from the bottom and 1820
    // remain.
    ExpectRect(SafeArea::GetSafeArea(true, true, true), {0, 180, 1000, 1820});
    EXPECT_TRUE(Logged(engine::LogType::Warning, "\"SafeAreaData\" is missing"));
    SafeAreaData::Register();
    // Without this reset the settings found missing above would stay in use. The share is 0.09
    // either way, so the empty log is what shows that the asset was found.
    StaticState::ResetAll();
    logs.clear();
    EXPECT_NEAR(SafeArea::GetBannerPercent(), 0.09f, 1e-6f);
    EXPECT_TRUE(logs.empty());
}

TEST_F(SafeAreaTest, SimulatedPhonesFollowTheOrientationAndTheDeviceWinsOutsideAnEditor) {
    SafeAreaData data;
    data.simulation = SimulationDeviceType::iPhoneX;
    Screen::SetSize(1080, 1920);
    ExpectRect(data.GetSimulatedSafeArea(SimulationDeviceType::iPhoneX), {0, 0.04187192f, 1, 0.90394092f});
    ExpectRect(data.GetSimulatedSafeArea(SimulationDeviceType::Pixel3XL_LSR), {0, 0, 1, 0.94222975f});
    // The simulated iPhoneX set above is ignored here, and the full device area comes back.
    ExpectRect(data.GetNormalisedSafeArea(), {0, 0, 1, 1});  // never in an editor here
    Screen::SetSize(1920, 1080);
    // In landscape the cut moves from the top to the left side: 1 - 0.94222975 = 0.05777, the same
    // share as in portrait.
    ExpectRect(data.GetSimulatedSafeArea(SimulationDeviceType::Pixel3XL_LSR),
               {0.057770271f, 0, 0.94222975f, 1});
    ExpectRect(data.GetSimulatedSafeArea(SimulationDeviceType::None), data.GetDefault());
    // A value without simulated data falls back to the device area, just as None does.
    ExpectRect(data.GetSimulatedSafeArea(static_cast<SimulationDeviceType>(9)), data.GetDefault());
}

}  // namespace
