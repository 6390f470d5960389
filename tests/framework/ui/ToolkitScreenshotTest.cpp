/*
 * Builds one canvas with the toolkit's widgets on it, lets their animations run for about 0.4 s,
 * renders the result off screen and checks a few pixels. Objects are set up first, then given
 * their values, then stepped, so the picture catches the counter and the dots in mid-animation.
 * Pixels are checked for the list's check mark and for the centred last row of cards, and the
 * counter is checked by its value. The title, dots, reward line and floating text are drawn
 * without checks of their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shapes.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/core/CoroutineManager.h"
#include "framework/core/StaticState.h"
#include "framework/layout/CenterableGridLayout.h"
#include "framework/services/FloatingTextManager.h"
#include "framework/text/TextMeshProSpriteManager.h"
#include "framework/ui/ActiveChangeListViewItemActivator.h"
#include "framework/ui/AnimatedValue.h"
#include "framework/ui/CounterText.h"
#include "framework/ui/ListView.h"
#include "framework/ui/ThreeDotLoading.h"
#include "support/EngineFixture.h"
#include "support/Screenshot.h"

using namespace framework;
using namespace engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The pixel checks at the end depend on these colours: a red of 24 for the background against 236
// for the cards, and a mark whose green is 84 above its red. A change here may need new limits
// there.
constexpr Color Background = Color::FromBytes(24, 28, 38);
constexpr Color Card = Color::FromBytes(236, 230, 214);
constexpr Color Ink = Color::FromBytes(30, 30, 34);
constexpr Color Mark = Color::FromBytes(86, 170, 120);
constexpr Color Gold = Color::FromBytes(240, 190, 60);
constexpr Color Blue = Color::FromBytes(90, 150, 230);

class Runner : public engine::Component {};

// Places a child of `parent` by the top-centre of the canvas: y is measured down from the top.
GameObject* Box(GameObject& parent, const std::string& name, Vector2 size, float top) {
    GameObject* object = GameObject::Create(name, &parent);
    // Anchor and pivot share the top centre, so a box is centred across the canvas and its top
    // edge lies `top` below the canvas edge. A width of 1000 on 1080 thus runs from 40 to 1040.
    // The offset is negated because y grows upwards.
    object->Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    object->Transform().SetPivot({0.5f, 1});
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition({0, -top});
    return object;
}

Text* Label(GameObject& parent, const std::string& value, float size, Color color) {
    GameObject* object = GameObject::Create("Label", &parent);
    // The label fills its parent, so centring the text centres it in the card or row.
    object->Transform().Stretch();
    auto* text = object->AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Keeps the text from catching clicks meant for the button behind it.
    text->SetRaycastTarget(false);
    return text;
}

Image* Panel(GameObject& object, Color color) {
    // Made on the first call and shared by all panels, which differ only in tint. Slicing
    // stretches the middle of the sprite and keeps the rounded corners at their size.
    static const auto rounded = engine::render::Shapes::RoundedRect(96, 96, 28);
    auto* image = object.AddComponent<Image>();
    image->SetSprite(rounded);
    image->SetType(ImageType::Sliced);
    image->SetColor(color);
    return image;
}

class ToolkitScreenshotTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        CoroutineManager::Initialize(*GameObject::Create("Runner")->AddComponent<Runner>());
        // The icons come from a finished task, so nothing has to be loaded while the test runs.
        // The function keeps a pointer to the fixture and must not be called after it is gone; the
        // reset in TearDown comes before that.
        TextMeshProSpriteManager::SetIconSource([this](const std::string& name, engine::CancellationToken) {
            // Indexing the map adds an empty icon for a name it does not hold, so a misspelt name
            // gives no error here.
            return engine::Task<TextMeshProSpriteManager::Icon>::FromResult(icons[name]);
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }

    // The keys have to match the names in the sprite tags of the reward line.
    std::map<std::string, TextMeshProSpriteManager::Icon> icons{
        {"coin", engine::render::Shapes::Circle(64)},
        {"hint", engine::render::Shapes::RoundedRect(64, 64, 14)}};
};

TEST_F(ToolkitScreenshotTest, TheToolkitOnATestCanvasRendersOffScreen) {
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    // The reference resolution equals the size of the picture, so one canvas unit is one pixel and
    // the positions below can be read as pixel positions.
    root->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});
    GameObject* background = GameObject::Create("Background", root);
    background->Transform().Stretch();
    background->AddComponent<Image>()->SetColor(Background);
    Label(*Box(*root, "Title", {1000, 120}, 60), "<b>Toolkit</b>", 80, Color::White());

    // Six cards under a row of four: the last two sit centred.
    GameObject* grid = Box(*root, "Cards", {1000, 480}, 220);
    auto* layout = grid->AddComponent<CenterableGridLayout>();
    // Four cells and three gaps take 4 x 220 + 3 x 20 = 940 of the 1000 across, so the columns
    // start at 40 + 30 = 70. Two rows take 460 of the 480 down, which puts the second one at 220 +
    // 10 + 240 = 470.
    layout->SetCellSize({220, 220});
    layout->SetSpacing({20, 20});
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(4);
    for (int i = 0; i < 6; ++i) {
        GameObject* card = GameObject::Create("Card" + std::to_string(i), grid);
        Panel(*card, Card);
        Label(*card, std::string(1, static_cast<char>('A' + i)), 90, Ink);
    }

    // A list of three with the middle one selected.
    ListView* list;
    {
        engine::Engine::BuildScope scope(*engine);
        GameObject* rows = Box(*root, "List", {800, 390}, 760);
        auto* column = rows->AddComponent<VerticalLayoutGroup>();
        // Two gaps of 15 leave 390 - 30 = 360 for three rows, so a row is 120 tall and the next
        // one starts 135 further down.
        column->SetSpacing(15);
        column->SetChildControlSize(true, true);
        column->SetChildForceExpand(true, true);
        std::vector<ListViewItem*> items;
        for (int i = 0; i < 3; ++i) {
            GameObject* row = GameObject::Create("Row" + std::to_string(i), rows);
            Panel(*row, Color::FromBytes(60, 66, 82));
            row->AddComponent<Button>();
            Text* text = Label(*row, "Option " + std::to_string(i + 1), 54, Color::White());
            text->SetAlignment(TextAnchor::MiddleLeft);
            text->SetMargins({40, 0, 0, 0});
            GameObject* check = GameObject::Create("Check", row);
            // Anchored to the middle of the row's right edge, so the mark keeps its distance from
            // that edge however wide the layout makes the row.
            check->Transform().SetAnchors({1, 0.5f}, {1, 0.5f});
            check->Transform().SetSizeDelta({70, 70});
            check->Transform().SetAnchoredPosition({-70, 0});
            auto* mark = check->AddComponent<Image>();
            mark->SetSprite(engine::render::Shapes::Circle(70));
            mark->SetColor(Mark);
            auto* activator = row->AddComponent<ActiveChangeListViewItemActivator>();
            activator->SetImage(mark);
            auto* item = row->AddComponent<ListViewItem>();
            item->SetActivator(activator);
            items.push_back(item);
        }
        list = rows->AddComponent<ListView>();
        list->SetItems(items);
    }
    // Selecting the middle row shows its mark and leaves the other two hidden, which gives the
    // picture one case of each.
    list->SetSelectedIndex(1);

    // A counter half way from 0 to 1000.
    AnimatedValue* coins;
    {
        engine::Engine::BuildScope scope(*engine);
        GameObject* counter = Box(*root, "Coins", {600, 110}, 1190);
        Panel(*counter, Color::FromBytes(48, 52, 66));
        auto* text = counter->AddComponent<Text>();
        text->SetFontSize(64);
        text->SetColor(Gold);
        text->SetAlignment(TextAnchor::MiddleCenter);
        coins = counter->AddComponent<AnimatedValue>();
        counter->AddComponent<CounterText>()->SetPrefix("Coins ");
    }
    // The instant 0 fixes where the count starts; the second call then animates from there to
    // 1000.
    coins->SetValue(0, false);
    coins->SetValue(1000);

    // The three dots, mid-animation.
    {
        engine::Engine::BuildScope scope(*engine);
        GameObject* dots = Box(*root, "Dots", {300, 80}, 1340);
        std::vector<GameObject*> items;
        for (int i = 0; i < 3; ++i) {
            GameObject* dot = GameObject::Create("Dot" + std::to_string(i), dots);
            dot->Transform().SetSizeDelta({60, 60});
            // Puts the dots at -100, 0 and 100, evenly spread about the middle of the box.
            dot->Transform().SetAnchoredPosition({-100.0f + 100 * i, 0});
            // The loop starts from this scale, so the dots can be seen from the first frame.
            dot->Transform().SetLocalScale({0.3f, 0.3f, 1});
            dot->AddComponent<Image>()->SetSprite(engine::render::Shapes::Circle(60));
            items.push_back(dot);
        }
        auto* loading = dots->AddComponent<ThreeDotLoading>();
        loading->SetItems(items);
        loading->SetTiming(0.1f, 0.5f, engine::tween::Ease::OutQuad);
    }

    // A reward line with two inline icons.
    TextMeshProSpriteManager* rewards;
    {
        engine::Engine::BuildScope scope(*engine);
        GameObject* line = Box(*root, "Rewards", {900, 110}, 1460);
        auto* text = line->AddComponent<Text>();
        text->SetFontSize(70);
        text->SetColor(Color::White());
        text->SetAlignment(TextAnchor::MiddleCenter);
        std::vector<Image*> overlays;
        // One image for each of the two sprite tags in the text set below.
        for (Color tint : {Gold, Blue}) {
            auto* image = GameObject::Create("Icon", line)->AddComponent<Image>();
            image->SetColor(tint);
            overlays.push_back(image);
        }
        rewards = line->AddComponent<TextMeshProSpriteManager>();
        rewards->SetTextComponent(text);
        rewards->SetImages(overlays);
    }
    rewards->SetText("+5 <sprite name=coin>   +2 <sprite name=hint>");

    // A floating text over the cards.
    FloatingTextManager* floating;
    {
        // The function builds a toast from nothing: size, text and the component that is told
        // which text to drive.
        engine::Prefab toast("Toast", [](GameObject& object) {
            object.Transform().SetSizeDelta({400, 120});
            auto* text = object.AddComponent<Text>();
            text->SetFontSize(90);
            text->SetStyle(FontStyle::Bold);
            text->SetColor(Gold);
            text->SetAlignment(TextAnchor::MiddleCenter);
            object.AddComponent<FloatingTextComponent>()->SetText(text);
        });
        engine::Engine::BuildScope scope(*engine);
        GameObject* object = GameObject::Create("FloatingTexts");
        // Show asks for the toast by the name given here, so the two strings must agree.
        object->AddComponent<PoolManager>()->SetItems({{"Toast", 2, toast, true, false}});
        floating = object->AddComponent<FloatingTextManager>();
        floating->SetCanvas(canvas);
    }
    engine->StepFrames(1);
    // This y is counted from the bottom: 1920 - 480 is 480 down from the top, over the second row
    // of cards.
    floating->Show("+25", "Toast", {540, 1920 - 480, 0});

    engine->StepFrames(24);  // 0.4 s: the counter is half way, the dots are growing
    const int shown = coins->DisplayedValue();
    // With the frame before Show, 25 frames have run, about 0.42 s. The wide range asks only that
    // the counter be well under way and not finished, so small changes in timing do not break the
    // test.
    EXPECT_GT(shown, 300);
    EXPECT_LT(shown, 800);

    const test_support::Shot shot("framework_ui");
    // These stop the test before any pixel is read, since the positions below mean nothing in a
    // picture of another size.
    ASSERT_TRUE(shot.Ok());
    ASSERT_EQ(shot.Width(), 1080);
    ASSERT_EQ(shot.Height(), 1920);
    // The selected row's check mark is green; the first row's is hidden. Rows are 120 tall
    // from 760, the marks 70 from the right edge of the 800-wide list (140..940).
    const test_support::Pixel selected = shot.AtTop(940 - 70, 760 + 135 + 60);
    // Same column as the selected sample but one row up, at 820 instead of 955, so the mark is the
    // only thing that should differ.
    const test_support::Pixel unselected = shot.AtTop(940 - 70, 760 + 60);
    // The mark gives 170 - 86 = 84 and a bare row 66 - 60 = 6, so the limits of 40 and 20 leave
    // room for blending on either side.
    EXPECT_GT(selected.g, selected.r + 40);
    EXPECT_LT(unselected.g, unselected.r + 20);
    // The last two cards sit centred under the row of four (310..530 and 550..770 across, from
    // 470 down), so where a left-aligned row would put the fifth card there is background.
    EXPECT_GT(shot.AtTop(340, 500).r, 200);
    // The fifth and sixth cards are sampled 30 in from a corner both ways, past the rounding of 28
    // and away from the letter in the middle.
    EXPECT_GT(shot.AtTop(740, 500).r, 200);
    // A left-aligned row would cover 70 to 290 and a right-aligned one 790 to 1010, so background
    // at 180 and at 880 rules out both.
    EXPECT_LT(shot.AtTop(180, 500).r, 60);
    EXPECT_LT(shot.AtTop(880, 500).r, 60);
}

}  // namespace
