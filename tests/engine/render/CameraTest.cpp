/*
 * Checks the camera's conversions between world, screen and viewport points, the choice of the
 * main camera, and the screen settings that cameras take their pixels from. Cameras are built on
 * plain game objects inside a fresh engine for each test. Expected points are worked out by hand
 * from the default 1080 by 1920 screen, with y running upwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using render::Camera;
using render::Screen;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes before the log is reset, so anything logged during its destruction
        // cannot carry over into the next test.
        engine.reset();
        Log::ResetForTests();
    }

    // The size is half the visible height in world units. The engine must exist already, as the
    // object is created in its running state.
    static Camera* MakeCamera(Vector3 position, float size) {
        GameObject* o = GameObject::Create("Camera");
        o->Transform().SetLocalPosition(position);
        auto* camera = o->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }

    std::unique_ptr<Engine> engine;
};

// The tolerance is in the caller's unit: a hundredth of a pixel for screen points, a hundredth of
// the full width or height for viewport points.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-2f) << what;
}

}  // namespace

TEST_F(CameraTest, MapsWorldToScreenAndViewportAndBack) {
    // 20 units tall on a 1920 pixel screen: 96 pixels a unit, centred on (100, 50).
    Camera* camera = MakeCamera({100, 50, -10}, 10);
    struct Row {
        const char* name;
        Vector3 world;
        Vector3 screen;
        Vector3 viewport;
    };
    // Screen x is 540 plus 96 pixels per unit from the camera, so world x 99 gives 540 - 96 = 444.
    // Half the visible width is 10 * 1080 / 1920 = 5.625 units, which puts the left edge at 100 -
    // 5.625. The z is the distance from the camera at -10, so world z 5 gives 15.
    const Row rows[] = {
        {"the camera's own point is the centre", {100, 50, 0}, {540, 960, 10}, {0.5f, 0.5f, 10}},
        {"half the size up is the top edge", {100, 60, 0}, {540, 1920, 10}, {0.5f, 1, 10}},
        {"left by a unit", {99, 50, 5}, {444, 960, 15}, {444 / 1080.0f, 0.5f, 15}},
        {"bottom-left corner", {100 - 5.625f, 40, 0}, {0, 0, 10}, {0, 0, 10}},
    };
    for (const Row& row : rows) {
        ExpectNear(camera->WorldToScreenPoint(row.world), row.screen, row.name);
        ExpectNear(camera->WorldToViewportPoint(row.world), row.viewport, row.name);
        // The way back needs the distance in z as well: 10 from a camera at -10 returns world z 0.
        ExpectNear(camera->ScreenToWorldPoint(row.screen), row.world, row.name);
        ExpectNear(camera->ViewportToWorldPoint(row.viewport), row.world, row.name);
    }
    EXPECT_FLOAT_EQ(camera->WorldPerPixel(), 20.0f / 1920);

    // A viewport on the upper-right quarter: the same world centre lands in its middle.
    camera->SetViewportRect({0.5f, 0.5f, 0.5f, 0.5f});
    // The rectangle is given in fractions of the screen, so it starts at (540, 960) and its middle
    // is (540 + 270, 960 + 480) = (810, 1440). Screen points count from the screen's corner,
    // viewport points from the viewport's own, so its top edge is still y 1.
    EXPECT_EQ(camera->PixelRect(), (Rect{540, 960, 540, 960}));
    ExpectNear(camera->WorldToScreenPoint({100, 50, -10}), {810, 1440, 0}, "quarter viewport");
    ExpectNear(camera->WorldToViewportPoint({100, 60, -10}), {0.5f, 1, 0}, "quarter viewport top");

    // Turned a quarter left, the world's +x points down the screen.
    camera->SetViewportRect({0, 0, 1, 1});
    // One unit along world x now moves the point 96 pixels down and leaves screen x at 540.
    camera->Transform().SetLocalRotation(90);
    const Vector3 right = camera->WorldToScreenPoint({101, 50, 0});
    EXPECT_NEAR(right.x, 540, 1e-2f);
    EXPECT_NEAR(right.y, 960 - 96, 1e-2f);
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({}, 5);
    Camera* second = MakeCamera({}, 5);
    // Both cameras count as main without being marked, so the earlier one wins until its mark is
    // taken away.
    EXPECT_EQ(Camera::Main(), first);
    first->SetMain(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetMain(true);
    // An inactive object and a disabled component each rule a camera out, even one that is marked
    // main.
    second->GetGameObject().SetActive(false);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first->SetEnabled(true);
    // The second camera's object is still inactive, so once the frame has removed the first there
    // is none to fall back on.
    Destroy(&first->GetGameObject());
    engine->StepFrames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ScreenDefaultsToAPortraitPhoneAndFollowsItsSettings) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 440);
    EXPECT_EQ(Screen::Orientation(), render::ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NeverSleep);
    EXPECT_FALSE(Screen::IsEditor());

    // The second inset comes off the top and the fourth off the bottom: the area starts at y 40
    // and is 1080 - 90 - 40 = 950 high.
    Screen::SetSafeAreaInsets({0, 90, 0, 40});
    Screen::SetSize(2400, 1080);
    EXPECT_EQ(Screen::Orientation(), render::ScreenOrientation::Landscape);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 40, 2400, 1080 - 130}));
    // A camera's pixels follow the screen.
    EXPECT_EQ(MakeCamera({}, 5)->PixelRect(), (Rect{0, 0, 2400, 1080}));

    // Zero is not kept as a density; it brings the default back.
    Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(Screen::Dpi(), Screen::DefaultDpi);
    Screen::SetDpi(326);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 326);
    Screen::SetSleepTimeout(30);
    EXPECT_EQ(Screen::SleepTimeout(), 30);
    // Zero and negative sizes become 1, so width and height stay usable as divisors.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
}
