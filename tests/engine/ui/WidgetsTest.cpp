/*
 * Checks image fills, sliders, toggles, toggle groups and particle emitters. Widgets are driven by
 * setters or by queued pointer events, which are handled when the engine steps a frame. Handlers
 * record changes in local lists or counters, so a test can check which changes were raised, in
 * what order, and that quiet setters raise none. The clickable widgets carry an Image and sit
 * under the canvas that has the raycaster.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiParticleEmitter.h"

using namespace engine;
using namespace engine::ui;
using uitest::UiFixture;

namespace {

// Sums the cross products of neighbouring corners, with the modulo joining the last to the first,
// and halves the result. The absolute value makes the winding irrelevant. A 30 by 100 rectangle
// sums to 6000 and gives 3000; fewer than three points give 0.
float Area(const std::vector<Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

using WidgetsTest = UiFixture;

}  // namespace

TEST_F(WidgetsTest, FilledImageCoversTheFillAmountOfItsRectangle) {
    struct Row {
        const char* name;
        FillMethod method;
        // What an origin means depends on the method: 1 is the right for a horizontal fill and the
        // top for a vertical one, and 2 is the top for a full radial fill.
        int origin;
        bool clockwise;
        float amount;
        // A quarter turn clockwise from the top fills the upper right quarter, which holds (80,
        // 80). Half of the radial 90 fill sweeps from the left edge to the diagonal, so (30, 90)
        // is in and (90, 30) is out.
        Vector2 inside;   // a point that must be covered
        Vector2 outside;  // and one that must not
    };
    // A 100 x 100 rectangle from (0, 0).
    const Row rows[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, {10, 50}, {50, 50}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, {90, 50}, {50, 50}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, {50, 90}, {50, 10}},
        {"radial 360 from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, {80, 80}, {20, 80}},
        {"radial 360 from the top, anticlockwise",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         {20, 80},
         {80, 80}},
        {"radial 90 from the bottom-left", FillMethod::Radial90, 0, true, 0.5f, {30, 90}, {90, 30}},
        {"radial 180 from the bottom", FillMethod::Radial180, 0, true, 0.5f, {20, 30}, {80, 30}},
    };
    Image* image = ImageBox("Fill", canvasObject, {0, 0, 100, 100});
    image->SetType(ImageType::Filled);
    for (const Row& row : rows) {
        image->SetFillMethod(row.method);
        image->SetFillOrigin(row.origin);
        image->SetFillClockwise(row.clockwise);
        image->SetFillAmount(row.amount);
        const Rect rect{0, 0, 100, 100};
        const auto polygon = image->FillPolygon(rect);
        // The area shows how much is filled but not where, so the two points below settle the side
        // and the direction.
        EXPECT_NEAR(Area(polygon), row.amount * 10000, 1.0f) << row.name;
        // Point in polygon: the fan from the first point is star-shaped, so test its triangles.
        auto covers = [&](Vector2 p) {
            // Writing i + 1 < size() avoids subtracting from an unsigned size, which would wrap
            // around for an empty polygon.
            for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
                const Vector2 a = polygon[0], b = polygon[i], c = polygon[i + 1];
                // Each value tells on which side of one edge the point lies. Equal signs for all
                // three mean inside, and both signs are accepted because the winding may differ
                // between fills. A point on an edge counts as covered.
                const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
                const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
                if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
            }
            return false;
        };
        EXPECT_TRUE(covers(row.inside)) << row.name;
        EXPECT_FALSE(covers(row.outside)) << row.name;
    }
    image->SetFillAmount(2);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
}

TEST_F(WidgetsTest, SliderClampsRoundsAndFollowsThePointer) {
    GameObject* object = Box("Slider", canvasObject, {100, 100, 400, 40});
    object->AddComponent<Image>();
    auto* slider = object->AddComponent<Slider>();
    GameObject* fill = GameObject::Create("Fill", object);
    slider->SetFillRect(&fill->Transform());
    slider->SetRange(0, 10);
    std::vector<float> changes;
    slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    slider->SetValue(12);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    // The value 4 in the range 0 to 10 puts the right anchor of the fill at 0.4 of its parent.
    EXPECT_FLOAT_EQ(fill->Transform().AnchorMax().x, 0.4f);
    slider->SetValueWithoutNotify(1);
    // SetValue(12) reports the clamped 10 and 3.6 reports the rounded 4. Switching to whole
    // numbers reports nothing, since 10 is already whole, and the quiet setter adds no entry.
    EXPECT_EQ(changes, (std::vector<float>{10, 4}));
    // Pressing three quarters along sets 7.5, rounded to 8.
    input::Input::QueuePointerDown(0, {400, 120});
    // The slider spans x 100 to 500, so 400 lies 300 / 400 along it. Both events are only queued
    // until the frame below.
    input::Input::QueuePointerUp(0, {400, 120});
    engine->StepFrames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 8);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndCanBeSetQuietly) {
    GameObject* object = Box("Toggle", canvasObject, {100, 100, 80, 80});
    object->AddComponent<Image>();
    auto* toggle = object->AddComponent<Toggle>();
    Image* check = ImageBox("Check", object, {10, 10, 60, 60});
    toggle->SetGraphic(check);
    int changes = 0;
    toggle->onValueChanged.Subscribe([&](bool) { ++changes; });
    // The toggle starts off, and attaching the graphic must already have brought it into line with
    // that.
    EXPECT_FALSE(check->Enabled());
    input::Input::QueuePointerDown(0, {120, 120});
    input::Input::QueuePointerUp(0, {120, 120});
    engine->StepFrames(1);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    toggle->SetIsOnWithoutNotify(false);
    // The click accounts for the single change; the quiet reset must not raise a second.
    EXPECT_EQ(changes, 1);
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOnAndSwitchesBetweenThem) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject* object = Box("Toggle" + std::to_string(i), canvasObject, {100.0f + 100 * i, 100, 80, 80});
        object->AddComponent<Image>();
        auto* toggle = object->AddComponent<Toggle>();
        toggle->SetGroup(group);
        toggle->onValueChanged.Subscribe(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    // The toggles are 80 wide and start at x 100, 200 and 300, so 140 + 100 * i is the centre of
    // each.
    auto click = [&](int i) {
        input::Input::QueuePointerDown(0, {140.0f + 100 * i, 140});
        input::Input::QueuePointerUp(0, {140.0f + 100 * i, 140});
        engine->StepFrames(1);
    };
    // None on at start: the group turns its first member on.
    engine->StepFrames(1);
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[0]});

    changes.clear();
    click(1);
    // The group turns the old toggle off before the new one reports on, so listeners hear the off
    // first.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
    // The only one on stays on, by click or by code, and says nothing.
    click(1);
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(changes.size(), 2u);

    group->SetAllowSwitchOff(true);
    // Toggle 1 is the one that is on, so the same click that was ignored before now turns it off.
    click(1);
    EXPECT_FALSE(group->AnyTogglesOn());

    // A disabled member leaves the group; joining while on turns the others off.
    toggles[2]->SetIsOn(true);
    toggles[0]->SetEnabled(false);
    EXPECT_EQ(group->MemberCount(), 2u);
    toggles[0]->SetIsOn(true);
    // Toggle 0 is outside the group while disabled, so turning it on leaves toggle 2 alone.
    EXPECT_TRUE(toggles[2]->IsOn());
    toggles[0]->SetEnabled(true);
    EXPECT_FALSE(toggles[2]->IsOn());
    EXPECT_TRUE(toggles[0]->IsOn());

    // Off for all, even without switch-off, and quietly if asked.
    group->SetAllowSwitchOff(false);
    changes.clear();
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_TRUE(changes.empty());

    // Without their group the toggles are free again.
    Destroy(group);
    // The frame gives Destroy time to take effect before the toggles are tried without a group.
    engine->StepFrames(1);
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn() && toggles[1]->IsOn());
}

TEST_F(WidgetsTest, ParticlesAreSeededRunOnScaledTimeAndReportTheLastOne) {
    auto run = [&](std::uint32_t seed) {
        GameObject* object = Box("Emitter", canvasObject, {500, 500, 10, 10});
        auto* emitter = object->AddComponent<UiParticleEmitter>();
        emitter->settings.seed = seed;
        emitter->settings.burst = 5;
        emitter->settings.rate = 30;
        emitter->settings.duration = 0.5f;
        emitter->settings.lifetimeMin = 0.2f;
        emitter->settings.lifetimeMax = 0.4f;
        int finished = 0;
        emitter->LastParticleFinished.Subscribe([&] { ++finished; });
        emitter->Play();
        engine->SetTimeScale(0);
        // The burst of 5 must be there even though time stands still, and 30 frames at scale 0 may
        // neither emit nor age particles.
        engine->StepFrames(30);
        const int frozen = emitter->ParticleCount();
        engine->SetTimeScale(1);
        engine->StepFrames(6);
        // Taken while emission is still running, so the rate has added to the burst; the last
        // check relies on that to see more than 5.
        const int counted = emitter->ParticleCount();
        // Together with the six frames before, these must cover the emission of 0.5 s and the
        // longest lifetime of 0.4 s, 0.9 s in all, for the emitter to end by itself.
        engine->StepFrames(60);
        EXPECT_FALSE(emitter->IsPlaying());
        EXPECT_EQ(emitter->ParticleCount(), 0);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(frozen, 5) << "no time passes at time scale 0";
        DestroyImmediate(object);
        return counted;
    };
    // The runs are compared by their particle count after six frames, not by the position of each
    // particle.
    const int first = run(7);
    EXPECT_EQ(run(7), first) << "same seed, same particles";
    EXPECT_GT(first, 5);
}
