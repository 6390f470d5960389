/*
 * Checks a component that holds a label's settings and, on its first frame, makes or adopts the
 * Text on its object and applies them. The font and its look come from a table registered as a
 * resource, which has to be in place before that frame. Text set earlier is stored; later writes
 * go straight to the Text and raise TextChanged. A table that can't serve the label stops the
 * setup with a warning. Two adapters are covered as well, one in front of this component and one
 * directly on a Text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "framework/core/StaticState.h"
#include "framework/text/TextMeshProAdapter.h"
#include "framework/text/TextMeshProInitializer.h"
#include "framework/text/TextMeshProInitializerAdapter.h"
#include "framework/text/TextMeshProInitializerData.h"
#include "support/EngineFixture.h"

using namespace framework;
using engine::Color;

namespace {

class TextMeshProInitializerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StaticState::ResetAll();
        // Puts the usual table of two fonts in place after the reset. The test for broken tables
        // registers others over it.
        TextMeshProInitializerData::Register();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        StaticState::ResetAll();
    }
    // The Text isn't made here but in the next frame, which leaves the tests time to set fields.
    // The events of all labels in a test go into the same counter and list.
    TextMeshProInitializer* MakeLabel() {
        auto* initializer = engine::GameObject::Create("Label")->AddComponent<TextMeshProInitializer>();
        initializer->Created.Subscribe([this](TextMeshProInitializer&, engine::ui::Text&) { ++created; });
        initializer->TextChanged.Subscribe(
            [this](TextMeshProInitializer&, engine::ui::Text& text) { changes.push_back(text.GetText()); });
        return initializer;
    }
    void Frame() { engine->StepFrames(1); }

    int created = 0;
    // Holds what the Text itself said when the event came, so it also shows that the new text was
    // already written by then.
    std::vector<std::string> changes;
};

TEST_F(TextMeshProInitializerTest, TextIsStoredBeforeTheStartAndWrittenThroughAfterIt) {
    TextMeshProInitializer* label = MakeLabel();
    auto* adapter = label->GetGameObject().AddComponent<TextMeshProInitializerAdapter>();
    adapter->SetTarget(label);
    // There is no Text yet, so this ends up in the initializer, and the adapter reads it back from
    // there.
    adapter->SetText("Level 7");
    EXPECT_EQ(adapter->GetText(), "Level 7") << "read back before the text exists";
    EXPECT_EQ(label->TextMesh(), nullptr);
    EXPECT_TRUE(changes.empty());
    Frame();
    ASSERT_NE(label->TextMesh(), nullptr);
    EXPECT_EQ(label->TextMesh()->GetText(), "Level 7");
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(changes.empty()) << "creation is not a change";
    // From here on no frame is needed: the write reaches the Text and raises the event within the
    // call.
    label->SetText("Level 8");
    label->SetText("Level 8");
    EXPECT_EQ(changes, (std::vector<std::string>{"Level 8", "Level 8"})) << "every write, also unchanged";
    label->SetSize(50);
    EXPECT_EQ(label->TextMesh()->FontSize(), 50);
}

TEST_F(TextMeshProInitializerTest, TheSettingsReachTheTextComponent) {
    TextMeshProInitializer* label = MakeLabel();
    // Counted from zero, so this is the second font of the table, DejaVuSerif.
    label->fontIndex = 1;
    // No look of the font has this name, which sets off the fallback to its Default look without
    // stopping the settings that follow.
    label->materialName = "Missing";
    label->isRightToLeftText = true;
    label->fontStyle = engine::ui::FontStyle::Bold;
    label->fontSize = 44;
    label->enableAutoSizing = true;
    label->fontSizeMin = 20;
    label->fontSizeMax = 60;
    label->color = Color::FromBytes(10, 20, 30);
    label->characterSpacing = 4;
    label->lineSpacing = -10;
    label->alignment = engine::ui::TextAnchor::MiddleCenter;
    label->enableWordWrapping = true;
    label->margin = {5, 6, 7, 8};
    label->richText = false;
    label->raycastTarget = false;
    label->enableKerning = true;
    Frame();
    const engine::ui::Text& text = *label->TextMesh();
    EXPECT_EQ(text.FontFamily(), "DejaVuSerif");
    EXPECT_EQ(text.Material().name, "Default") << "a missing look falls back to the entry's Default";
    EXPECT_TRUE(text.IsRightToLeft());
    EXPECT_EQ(text.Style(), engine::ui::FontStyle::Bold);
    // With auto sizing on, this still gives the size that was set, not one fitted between 20 and
    // 60.
    EXPECT_EQ(text.FontSize(), 44);
    EXPECT_TRUE(text.AutoSize());
    EXPECT_EQ(text.FontSizeMin(), 20);
    EXPECT_EQ(text.FontSizeMax(), 60);
    EXPECT_EQ(text.GetColor(), Color::FromBytes(10, 20, 30));
    EXPECT_EQ(text.CharacterSpacing(), 4);
    EXPECT_EQ(text.LineSpacing(), -10);
    EXPECT_EQ(text.Alignment(), engine::ui::TextAnchor::MiddleCenter);
    EXPECT_TRUE(text.Wrapping());
    EXPECT_EQ(text.Margins(), (engine::ui::RectOffset{5, 6, 7, 8}));
    EXPECT_FALSE(text.RichTextEnabled());
    EXPECT_FALSE(text.RaycastTarget());
    EXPECT_TRUE(text.Kerning());
}

TEST_F(TextMeshProInitializerTest, ANamedLookAndASharedPresetAreApplied) {
    auto preset = std::make_shared<engine::ui::ColorGradientPreset>();
    TextMeshProInitializer* first = MakeLabel();
    first->materialName = "Outline";
    first->colorGradientPreset = preset;
    first->colorMode = engine::ui::ColorMode::VerticalGradient;
    TextMeshProInitializer* second = MakeLabel();
    second->colorGradientPreset = preset;
    // The mode is written into the preset and not kept per label. The second label is set up after
    // the first, so its Single replaces the VerticalGradient there, for both.
    second->colorMode = engine::ui::ColorMode::Single;
    Frame();
    EXPECT_EQ(first->TextMesh()->Material().name, "Outline");
    // Shows that the look's own values arrived and not just its name.
    EXPECT_GT(first->TextMesh()->Material().outlineWidth, 0);
    EXPECT_EQ(first->TextMesh()->GradientPreset(), preset);
    EXPECT_EQ(preset->colorMode, engine::ui::ColorMode::Single)
        << "the shared preset keeps the last mode set";
}

TEST_F(TextMeshProInitializerTest, WithColourSettingOffTheTextKeepsItsColour) {
    TextMeshProInitializer* label = MakeLabel();
    // A Text that is there before the first frame, in red. The field below is blue, so the colour
    // at the end tells which of the two won.
    label->GetGameObject().AddComponent<engine::ui::Text>()->SetColor(Color::FromBytes(200, 0, 0));
    label->disableColorSetting = true;
    label->color = Color::FromBytes(0, 0, 200);
    Frame();
    EXPECT_EQ(label->TextMesh()->GetColor(), Color::FromBytes(200, 0, 0));
    // A second Text on the object would mean that the initializer had made its own beside it.
    EXPECT_EQ(label->GetGameObject().GetComponents<engine::ui::Text>().size(), 1u)
        << "the text on the object is used";
}

TEST_F(TextMeshProInitializerTest, ABrokenFontTableStopsCreationWithAWarning) {
    // breakIt changes the registered table before the label is made, and logged is the part of the
    // warning that tells the rows apart.
    struct Row {
        const char* name;
        std::function<void()> breakIt;
        int fontIndex;
        const char* logged;
    };
    const std::vector<Row> rows = {
        {"no table",
         [] {
             // The resource is registered but yields nothing, which counts as a missing table.
             engine::Resources::RegisterAsset<TextMeshProInitializerData>(
                 TextMeshProInitializerData::ResourcePath, [] { return nullptr; });
         },
         0, "the font table \"TextMeshProInitializerData\" is missing"},
        {"an index past the table", [] { TextMeshProInitializerData::Register(); }, 5,
         "font index 5 is outside the font table of 2 entries"},
        {"an entry without Default",
         [] {
             engine::Resources::RegisterAsset<TextMeshProInitializerData>(
                 TextMeshProInitializerData::ResourcePath, [] {
                     auto data = std::make_shared<TextMeshProInitializerData>();
                     // A font with no looks at all. The label asks for Default and the fallback is
                     // Default too, which is why the warning names it twice.
                     data->datas.push_back({"DejaVuSans", {}});
                     return data;
                 });
         },
         0, "has neither the look \"Default\" nor \"Default\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Registration replaces what the row before left behind. The second row needs that: it
        // puts the good table back, and index 5 then fails because just 0 and 1 exist.
        row.breakIt();
        // The counter is shared by the labels of all rows, so it starts again for each one.
        created = 0;
        TextMeshProInitializer* label = MakeLabel();
        label->fontIndex = row.fontIndex;
        label->SetText("Hello");
        // A size the Text doesn't have by itself. Finding it afterwards would mean that the setup
        // had gone on past the broken font.
        label->fontSize = 70;
        Frame();
        EXPECT_TRUE(Logged(engine::LogType::Warning, row.logged));
        EXPECT_EQ(created, 0);
        ASSERT_NE(label->TextMesh(), nullptr) << "the component is there, unconfigured";
        EXPECT_NE(label->TextMesh()->FontSize(), 70) << "later settings are not applied";
        // Lets the half-made label live through another frame. It stays in the scene while the
        // next row runs.
        Frame();
    }
}

TEST_F(TextMeshProInitializerTest, TheDirectAdapterReadsAndWritesItsText) {
    auto* object = engine::GameObject::Create("Price");
    auto* text = object->AddComponent<engine::ui::Text>();
    auto* adapter = object->AddComponent<TextMeshProAdapter>();
    EXPECT_EQ(adapter->GetText(), "");
    // Without a target a read gives an empty string and a write has to pass without harm.
    adapter->SetText("ignored without a target");
    adapter->SetTarget(text);
    adapter->SetText("$0.99");
    EXPECT_EQ(text->GetText(), "$0.99");
    // Reads once more through the base type, to show that the call reaches this adapter from
    // there.
    TextAdapter& label = *adapter;
    EXPECT_EQ(label.GetText(), "$0.99");
}

}  // namespace
