/*
 * Checks two widgets that compose text: a progress bar that fills in a label format, and a title
 * followed by counting dots. The bar gets its slider and label from the fixture, and Initialize
 * then sets the value and range and writes the label.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/text/TextMeshProAdapter.h"
#include "game/ui/DotAnimation.h"
#include "game/ui/SliderProgress.h"
#include "tests/game/GameFixture.h"

namespace {

class WidgetsTest : public game_testing::GameFixture {
protected:
    game::SliderProgress* MakeBar(const std::string& format) {
        engine::GameObject* object = engine::GameObject::Create("Bar", canvas);
        auto* bar = object->AddComponent<game::SliderProgress>();
        bar->slider = object->AddComponent<engine::ui::Slider>();
        engine::GameObject* label = engine::GameObject::Create("Label", object);
        auto* adapter = label->AddComponent<framework::TextMeshProAdapter>();
        // The bar writes to the adapter, which passes the text on to this Text. The label test
        // reads both ends, so a break between them is noticed.
        adapter->SetTarget(label->AddComponent<engine::ui::Text>());
        bar->text = adapter;
        bar->format = format;
        return bar;
    }
};

}  // namespace

TEST_F(WidgetsTest, SliderLabels) {
    struct Row {
        const char* name;
        std::string format;
        float value, min, max;
        std::string label;
    };
    // Whole numbers print without decimals and 2.5 keeps its one. In the last row 12 lies outside
    // 0 to 10, so the label shows 10, the value after clamping and not the one passed in.
    const Row rows[] = {
        {"value over max", "{Value}/{Max}", 3, 0, 10, "3/10"},
        {"an empty format is the value", "", 3, 0, 10, "3"},
        {"every placeholder, every time", "{Min}-{Max}: {Value} ({Value})", 2.5f, 1, 4, "1-4: 2.5 (2.5)"},
        {"the value is clamped by the bar", "{Value}", 12, 0, 10, "10"},
    };
    for (const Row& row : rows) {
        auto* bar = MakeBar(row.format);
        bar->Initialize(row.value, row.min, row.max);
        EXPECT_EQ(bar->text->GetText(), row.label) << row.name;
        EXPECT_EQ(bar->GetGameObject().Find("Label")->GetComponent<engine::ui::Text>()->GetText(), row.label);
    }
    auto* bar = MakeBar("{Value}/{Max}");
    bar->Initialize(3, 0, 10);
    bar->Reset();
    // Reset puts back the range as well as the value: 3/10 becomes 0/1.
    EXPECT_EQ(bar->text->GetText(), "0/1");
}

TEST_F(WidgetsTest, DotsCountOneTwoThreeZeroOneIntervalApart) {
    engine::GameObject* object = engine::GameObject::Create("Loading", canvas);
    auto* dots = object->AddComponent<game::DotAnimation>();
    dots->title = object->AddComponent<engine::ui::Text>();
    dots->SetText("Loading");
    // A dot in a fully transparent colour. The title holds three dots at every step, some of them
    // hidden, so its width stays the same while they count.
    const std::string hidden = "<color=#0000>.</color>";
    EXPECT_EQ(dots->title->GetText(), "Loading" + hidden + hidden + hidden);
    Frame();  // starts: the first step
    // The first step comes with the first frame and gives 1. Four further seconds give 2, 3, 0 and
    // 1, so the cycle includes a step without visible dots.
    std::vector<int> counts{dots->Count()};
    for (int i = 0; i < 4; ++i) {
        Seconds(1.0);
        counts.push_back(dots->Count());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(dots->title->GetText(), "Loading." + hidden + hidden);
}
