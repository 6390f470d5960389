/*
 * Renders a settings dialog partway through its opening slide and checks two pixels of the
 * picture. Build lays sixteen tiles over a dark background, then puts a stretched dimmer and a
 * panel above them, each with its own animation, and hands both to the popup holder. The test
 * steps a frame, initializes the popup service, shows the popup with its animation and stops after
 * a quarter of a second to take the shot. The panel's sample point is worked out from its live
 * position, so it follows the slide.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Shapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/popups/BasePopup.h"
#include "game/popups/PopupService.h"
#include "support/Screenshot.h"
#include "tests/game/GameFixture.h"

using framework::zui::MotionType;
using framework::zui::ScreenSides;
using framework::zui::UIElement;

namespace {

class SettingsPopup : public game::BasePopup {};

constexpr engine::Color Night = engine::Color::FromBytes(24, 28, 38);
constexpr engine::Color Paper = engine::Color::FromBytes(248, 246, 240);
constexpr engine::Color Ink = engine::Color::FromBytes(30, 30, 34);
constexpr engine::Color Accent = engine::Color::FromBytes(86, 156, 236);

// The label is a child of parent and at is an offset within it, so the texts placed on the panel
// travel with it during the slide.
engine::ui::Text* Label(engine::GameObject& parent, const std::string& text, float size, engine::Color color,
                        engine::Vector2 at, engine::Vector2 box) {
    engine::GameObject* object = engine::GameObject::Create("Label", &parent);
    object->Transform().SetSizeDelta(box);
    object->Transform().SetAnchoredPosition(at);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    return label;
}

// A popup over a board of tiles: a dimmer that fades in and a panel that slides up from below
// with a bounce, as the game's dialogs do.
class PopupScreenshotTest : public game_testing::GameFixture {
protected:
    SettingsPopup* Build() {
        auto rounded = engine::render::Shapes::RoundedRect(96, 96, 32);
        engine::GameObject* background = engine::GameObject::Create("Background", canvas);
        background->Transform().Stretch();
        background->AddComponent<engine::ui::Image>()->SetColor(Night);
        for (int i = 0; i < 16; ++i) {
            engine::GameObject* tile = engine::GameObject::Create("Tile", canvas);
            tile->Transform().SetSizeDelta({230, 150});
            // Columns fall at x -367, -122, 123 and 368, rows at y -250, -85, 80 and 245. For i =
            // 5 that is column 1 of row 1, at {-122, -85}. Steps of 245 and 165 against a tile of
            // 230 by 150 leave a gap of 15 both ways.
            tile->Transform().SetAnchoredPosition({(i % 4) * 245.0f - 367, (i / 4) * 165.0f - 250});
            auto* image = tile->AddComponent<engine::ui::Image>();
            image->SetSprite(rounded);
            image->SetType(engine::ui::ImageType::Sliced);
            image->SetColor(engine::Color::FromBytes(236, 230, 214));
            Label(*tile, "WORD" + std::to_string(i + 1), 36, Ink, {0, 0}, {230, 150});
        }
        Manager();
        // The scope lasts until Build returns, so the holder, its two animated elements and the
        // popup component are all in place when it closes.
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create("SettingsPopup", canvas);
        object->Transform().Stretch();
        auto* holder = object->AddComponent<framework::zui::Popup>();

        engine::GameObject* dimmer = engine::GameObject::Create("Dimmer", object);
        dimmer->Transform().Stretch();
        dimmer->AddComponent<engine::ui::Image>()->SetColor(engine::Color{0, 0, 0, 0.6f});
        auto* fade = dimmer->AddComponent<UIElement>();
        // The dimmer fades without moving, so it stays stretched over the board while the panel
        // slides.
        fade->movementSection.useSection = false;
        fade->opacitySection.useSection = true;
        fade->opacitySection.hideType = MotionType::Linear;
        fade->hidingDuration = 0.6f;

        engine::GameObject* panel = engine::GameObject::Create("Panel", object);
        panel->Transform().SetSizeDelta({860, 900});
        auto* image = panel->AddComponent<engine::ui::Image>();
        image->SetSprite(rounded);
        image->SetType(engine::ui::ImageType::Sliced);
        image->SetColor(Paper);
        auto* slide = panel->AddComponent<UIElement>();
        slide->hidingPosition = ScreenSides::Bottom;
        slide->movementSection.hideType = MotionType::EaseOutBounce;
        slide->hidingDuration = 0.8f;
        Label(*panel, "<b>SETTINGS</b>", 72, Ink, {0, 330}, {800, 120});
        Label(*panel, "Sound\nMusic\nDark mode", 48, Ink, {0, 40}, {700, 360});
        engine::GameObject* button = engine::GameObject::Create("Close", panel);
        button->Transform().SetSizeDelta({520, 130});
        button->Transform().SetAnchoredPosition({0, -320});
        auto* buttonImage = button->AddComponent<engine::ui::Image>();
        buttonImage->SetSprite(rounded);
        buttonImage->SetType(engine::ui::ImageType::Sliced);
        buttonImage->SetColor(Accent);
        Label(*button, "<b>CLOSE</b>", 52, engine::Color::White(), {0, 0}, {520, 130});

        holder->animatedElements = {fade, slide};
        return object->AddComponent<SettingsPopup>();
    }
};

}  // namespace

TEST_F(PopupScreenshotTest, APopupMidSlideRendersOffScreen) {
    SettingsPopup* popup = Build();
    // The manager needs this frame to discover the holder; the service is initialized after it.
    Frame();
    game::PopupService::Initialize();
    ASSERT_EQ(game::PopupService::GetPopup<SettingsPopup>(), popup);
    popup->Show(false);
    Seconds(0.25);
    auto* panel = popup->GetGameObject().Find("Panel");
    const float centre = panel->Transform().Position().y;
    // The two bounds catch the slide under way: above 0 the panel is far enough up to be sampled,
    // below 700 it has not yet come to rest.
    EXPECT_GT(centre, 0);
    EXPECT_LT(centre, 700) << "still on its way up";

    // The first sample lies 150 above the panel's centre, below the title's box, which begins at
    // 270. Paper's red is 248, well over the limit of 200.
    const test_support::Shot shot("popup_mid_slide");
    ASSERT_TRUE(shot.Ok());
    // The panel's paper shows at its current centre; the top of the screen is dimmed night.
    EXPECT_GT(shot.At(540, static_cast<int>(centre) + 150).r, 200);
    // Night's red is 24 and a black dimmer can only lower it, at whatever strength the fade has
    // reached, so 40 leaves some margin.
    EXPECT_LT(shot.At(540, 1880).r, 40);
}
