/*
 * Checks that a QuadrelleLogoTMP writes its fixed texts and looks into the two text objects it is
 * given, and that it copes when one is absent. The helper makes plain bold lines under the canvas,
 * the logo receives pointers to them, and the results are compared with the component's own Top
 * and Bottom styles. A screenshot then covers the drawn result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/audio/QuadrelleLogoTMP.h"
#include "support/Screenshot.h"
#include "tests/game/GameFixture.h"

using game::QuadrelleLogoTMP;

namespace {

class QuadrelleLogoTest : public game_testing::GameFixture {
protected:
    engine::ui::Text* Line(const std::string& name, float y, float size) {
        engine::GameObject* object = engine::GameObject::Create(name, canvas);
        object->Transform().SetSizeDelta({1000, size * 1.6f});
        object->Transform().SetAnchoredPosition({0, y});
        auto* text = object->AddComponent<engine::ui::Text>();
        text->SetFontSize(size);
        text->SetStyle(engine::ui::FontStyle::Bold);
        return text;
    }
};

}  // namespace

TEST_F(QuadrelleLogoTest, BothLinesWearTheirLookOnTheirOwnMaterial) {
    engine::ui::Text* top = nullptr;
    engine::ui::Text* sub = nullptr;
    // Never handed to the logo and left with its default look. If the logo changed a material
    // shared between texts, this line would change too.
    engine::ui::Text* bystander = Line("Bystander", -600, 40);
    {
        // The logo gets its lines only after AddComponent, but still inside this scope. The checks
        // follow without a frame in between, so the styles must be in place once the scope closes.
        engine::Engine::BuildScope build(*engine);
        top = Line("Top", 160, 150);
        sub = Line("Sub", 20, 70);
        auto* logo = engine::GameObject::Create("Logo", canvas)->AddComponent<QuadrelleLogoTMP>();
        logo->topTitle = top;
        logo->subTitle = sub;
    }
    struct Row {
        const char* name;
        engine::ui::Text* text;
        const QuadrelleLogoTMP::LineStyle& style;
    };
    for (const Row& row :
         {Row{"top", top, QuadrelleLogoTMP::Top}, Row{"bottom", sub, QuadrelleLogoTMP::Bottom}}) {
        EXPECT_EQ(row.text->GetText(), row.style.text) << row.name;
        EXPECT_FALSE(row.text->Wrapping()) << row.name;
        EXPECT_EQ(row.text->Alignment(), engine::ui::TextAnchor::MiddleCenter) << row.name;
        EXPECT_TRUE(row.text->VertexGradientEnabled()) << row.name;
        // One upper and one lower corner are compared, which is enough to tell a top-to-bottom
        // gradient from a reversed one.
        EXPECT_EQ(row.text->ColorGradient().topRight, row.style.gradientTop) << row.name;
        EXPECT_EQ(row.text->ColorGradient().bottomLeft, row.style.gradientBottom) << row.name;
        const engine::render::FontMaterial& material = row.text->Material();
        EXPECT_FLOAT_EQ(material.outlineWidth, row.style.outlineWidth) << row.name;
        EXPECT_EQ(material.outlineColor, engine::Color::White()) << row.name;
        EXPECT_FLOAT_EQ(material.faceDilate, row.style.faceDilate) << row.name;
        EXPECT_TRUE(material.underlay) << row.name;
        EXPECT_FLOAT_EQ(material.underlayColor.a, row.style.underlayAlpha) << row.name;
        EXPECT_EQ(material.underlayOffset, row.style.underlayOffset) << row.name;
        EXPECT_FLOAT_EQ(material.underlaySoftness, row.style.underlaySoftness) << row.name;
    }
    EXPECT_FALSE(bystander->Material().HasLooks()) << "no other text changes";

    engine::render::RenderSystem::Current().SetClearColor(engine::Color::FromBytes(236, 242, 250));
    Frame();
    EXPECT_TRUE(test_support::Shot("loading_logo").Ok());
}

TEST_F(QuadrelleLogoTest, AMissingLineIsSkipped) {
    engine::ui::Text* sub = nullptr;
    {
        engine::Engine::BuildScope build(*engine);
        sub = Line("Sub", 20, 70);
        // topTitle stays unset here. The lower line must still get its text, so the missing one
        // may not end the work early.
        engine::GameObject::Create("Logo", canvas)->AddComponent<QuadrelleLogoTMP>()->subTitle = sub;
    }
    EXPECT_EQ(sub->GetText(), "Word Game");
}
