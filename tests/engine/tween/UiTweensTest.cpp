/*
 * Checks the widget tweens against small fake components that offer the getters and setters the
 * tween functions look for. Compile-time checks first pin down which fakes count as which kind of
 * target. A table then starts one tween per widget value and reads it back at half time and at the
 * end. The last test destroys a widget in the middle of its tweens. The fakes' starting values
 * matter, since the expected midpoints are worked out from them.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "TweenFixture.h"
#include "engine/tween/UiTweens.h"

namespace tweentest {
namespace {

using engine::Color;
using engine::Vector2;
using engine::tween::Ease;
using engine::tween::TweenHandle;

// Stand-ins with the members the real widgets expose.
class FakeCanvasGroup final : public engine::Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    float alpha = 1;
};

class FakeImage final : public engine::Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float FillAmount() const { return fill; }
    void SetFillAmount(float f) { fill = f; }
    // The channels all differ, so a tween that mixes them up or overwrites the wrong one shows in
    // the readings.
    Color color{0.2f, 0.4f, 0.6f, 1};
    float fill = 0;
};

class FakeText final : public engine::Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    Color color = Color::White();
};

class FakeSlider final : public engine::Component {
public:
    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    float value = 0;
};

class FakeScrollRect final : public engine::Component {
public:
    Vector2 NormalizedPosition() const { return position; }
    void SetNormalizedPosition(Vector2 p) { position = p; }
    // Starts at opposite ends on the two axes, so a single-axis tween that touches the other axis
    // is noticed.
    Vector2 position{0, 1};
};

// The members alone are not enough: a target must be a component, so it can die.
struct LooseGroup {
    float Alpha() const { return 1; }
    void SetAlpha(float) {}
};

// These fail the build, not the test run, if a target concept becomes too loose or too strict.
static_assert(engine::tween::AlphaTarget<FakeCanvasGroup>);
// An image has no Alpha() of its own; fading one goes through the alpha of its colour instead.
static_assert(!engine::tween::AlphaTarget<FakeImage>);
static_assert(!engine::tween::AlphaTarget<LooseGroup>);
static_assert(engine::tween::ColorTarget<FakeImage> && engine::tween::ColorTarget<FakeText>);
static_assert(engine::tween::FillTarget<FakeImage> && !engine::tween::FillTarget<FakeText>);
static_assert(engine::tween::ValueTarget<FakeSlider>);
static_assert(engine::tween::ScrollTarget<FakeScrollRect> && !engine::tween::ScrollTarget<FakeSlider>);

using Reading = std::array<float, 4>;

class UiTweensTest : public TweenFixture {
public:
    // Puts the widget on a new GameObject at each call, so rows do not share state. The scene owns
    // the component, and the reference holds until the widget is destroyed.
    template <typename T>
    T& Add() {
        return *engine::GameObject::Create("Widget")->AddComponent<T>();
    }
};

TEST_F(UiTweensTest, EveryWidgetKindDrivesItsOwnValue) {
    struct Row {
        const char* name;
        // Returning a reader hides the widget's type, so rows for different widgets fit in one
        // table.
        std::function<std::function<Reading()>(UiTweensTest&)>
            make;  // starts the tween, returns how to read it
        // Channels a row leaves out are zero, both here and in what its reader returns, so the
        // loop can compare all four.
        Reading half, end;
    };
    const Row rows[] = {
        {"canvas group alpha",
         [](UiTweensTest& t) {
             auto& g = t.Add<FakeCanvasGroup>();
             engine::tween::Fade(g, 0, 1).SetEase(Ease::Linear);
             // g refers to the component itself, so the reader still works after this function has
             // returned.
             return std::function<Reading()>([&g] { return Reading{g.alpha}; });
         },
         {0.5f},
         {0}},
        {"image alpha keeps the colour",
         [](UiTweensTest& t) {
             auto& i = t.Add<FakeImage>();
             // Only alpha may change: red, green and blue are read back as well and must keep
             // their starting values.
             engine::tween::Fade(i, 0, 1).SetEase(Ease::Linear);
             return std::function<Reading()>([&i] {
                 return Reading{i.color.r, i.color.g, i.color.b, i.color.a};
             });
         },
         {0.2f, 0.4f, 0.6f, 0.5f},
         {0.2f, 0.4f, 0.6f, 0}},
        {"text alpha",
         [](UiTweensTest& t) {
             auto& x = t.Add<FakeText>();
             engine::tween::Fade(x, 0.5f, 1).SetEase(Ease::Linear);
             return std::function<Reading()>([&x] { return Reading{x.color.r, x.color.a}; });
         },
         {1, 0.75f},
         {1, 0.5f}},
        {"image colour",
         [](UiTweensTest& t) {
             auto& i = t.Add<FakeImage>();
             // From (0.2, 0.4, 0.6, 1), halfway is (0.6, 0.4, 0.3, 0.5); green already has its end
             // value and stays put.
             engine::tween::ColorTo(i, {1, 0.4f, 0, 0}, 1).SetEase(Ease::Linear);
             return std::function<Reading()>([&i] {
                 return Reading{i.color.r, i.color.g, i.color.b, i.color.a};
             });
         },
         {0.6f, 0.4f, 0.3f, 0.5f},
         {1, 0.4f, 0, 0}},
        {"text colour",
         [](UiTweensTest& t) {
             auto& x = t.Add<FakeText>();
             // White and black are both opaque, so alpha has to stay 1 while red falls from 1 to
             // 0.
             engine::tween::ColorTo(x, Color::Black(), 1).SetEase(Ease::Linear);
             return std::function<Reading()>([&x] { return Reading{x.color.r, x.color.a}; });
         },
         {0.5f, 1},
         {0, 1}},
        {"image fill",
         [](UiTweensTest& t) {
             auto& i = t.Add<FakeImage>();
             engine::tween::Fill(i, 1, 1).SetEase(Ease::Linear);
             return std::function<Reading()>([&i] { return Reading{i.fill}; });
         },
         {0.5f},
         {1}},
        {"slider value",
         [](UiTweensTest& t) {
             auto& s = t.Add<FakeSlider>();
             engine::tween::SliderValue(s, 10, 1).SetEase(Ease::Linear);
             return std::function<Reading()>([&s] { return Reading{s.value}; });
         },
         {5},
         {10}},
        {"scroll position, both axes",
         [](UiTweensTest& t) {
             auto& s = t.Add<FakeScrollRect>();
             // The axes cross: x rises from 0 to 1 while y falls from 1 to 0, so both read 0.5
             // halfway.
             engine::tween::ScrollPosition(s, {1, 0}, 1).SetEase(Ease::Linear);
             return std::function<Reading()>([&s] { return Reading{s.position.x, s.position.y}; });
         },
         {0.5f, 0.5f},
         {1, 0}},
        {"scroll position, x only",
         [](UiTweensTest& t) {
             auto& s = t.Add<FakeScrollRect>();
             // y must keep its starting 1 throughout, which shows that the current position is
             // kept for the axis not driven.
             engine::tween::ScrollHorizontal(s, 1, 1).SetEase(Ease::Linear);
             return std::function<Reading()>([&s] { return Reading{s.position.x, s.position.y}; });
         },
         {0.5f, 1},
         {1, 1}},
        {"scroll position, y only",
         [](UiTweensTest& t) {
             auto& s = t.Add<FakeScrollRect>();
             engine::tween::ScrollVertical(s, 0, 1).SetEase(Ease::Linear);
             return std::function<Reading()>([&s] { return Reading{s.position.x, s.position.y}; });
         },
         {0, 0.5f},
         {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The tween starts here, so the two half-second steps below cover its whole 1 s run.
        auto read = row.make(*this);
        engine.Step(0.5);
        const Reading half = read();
        engine.Step(0.5);
        const Reading end = read();
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(half[i], row.half[i], 1e-6f) << "channel " << i;
            EXPECT_NEAR(end[i], row.end[i], 1e-6f) << "channel " << i;
        }
    }
}

TEST_F(UiTweensTest, AWidgetTweenDiesWithItsWidget) {
    auto& image = Add<FakeImage>();
    int updates = 0;
    TweenHandle handle = engine::tween::Fill(image, 1, 1).OnUpdate([&] { ++updates; });
    // A second tween on the same widget whose handle is not kept; the ActiveCount check at the end
    // covers it.
    engine::tween::Fade(image, 0, 1);
    engine.Step(0.25);
    // Destroys the component alone and not its GameObject, so the tweens must follow the widget
    // and not the object that carries it.
    engine::Destroy(&image);
    engine.Step(0.25);
    // Taken one step after Destroy, because the widget lasts until the end of that frame and may
    // still be updated in it.
    const int updatesAtDeath = updates;
    engine.Step(0.25);
    EXPECT_EQ(updates, updatesAtDeath);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(engine.GetSystem<engine::tween::TweenManager>().ActiveCount(), 0u);
}

}  // namespace
}  // namespace tweentest
