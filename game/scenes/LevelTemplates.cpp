/*
 * Makes the prefabs for the parts of a level: word tiles, rewards, panels, mistake dots and group
 * placeholders. Each function returns a prefab holding a lambda that fills a fresh root with
 * images and labels and then adds the game component whose fields point at them. Sprites are made
 * outside the lambda and captured by value, so they live as long as the prefab does. Raycasts are
 * switched off on the images and labels, except on the word's tile, which is left to take the
 * taps.
 */
#include "game/scenes/LevelTemplates.h"

#include <memory>
#include <string>

#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "game/level/GroupPanel.h"
#include "game/level/GroupPlaceHolder.h"
#include "game/level/HintPanel.h"
#include "game/level/MistakeCircle.h"
#include "game/level/TopicPanel.h"
#include "game/level/WinPanel.h"
#include "game/level/Word.h"
#include "game/level/WordReward.h"
#include "game/level/WordRewardsManager.h"

namespace game::level_templates {
namespace {

using engine::GameObject;
using namespace engine::ui;

using Sprite = std::shared_ptr<engine::render::Sprite>;

// Drawn once per template, so every copy shares its pixels.
Sprite RoundedSprite(int radius) {
    // The side is four radii, so a radius of 20 gives an 80 pixel square: 20 for each corner and a
    // 40 pixel middle that can stretch.
    return engine::render::Shapes::RoundedRect(4 * radius, 4 * radius, radius);
}

// Slicing keeps the corners at their drawn size while the middle stretches, so one small sprite
// fits a panel of a different width and height.
Image* Rounded(GameObject& object, engine::Color color, const Sprite& sprite) {
    auto* image = object.AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetType(ImageType::Sliced);
    image->SetColor(color);
    return image;
}

// The least size a tile's word shrinks to: the longest shipped words stay whole on a board tile.
constexpr float WordMinSize = 16;

// Remote words and titles are never read as markup.
Text* Label(GameObject& parent, const std::string& name, float size, engine::Color color,
            float minSize = 20) {
    // The label fills its parent at first; callers that need a margin or only part of the space
    // change the offsets or anchors afterwards.
    GameObject* object = GameObject::Create(name, &parent);
    object->Transform().Stretch();
    auto* text = object->AddComponent<Text>();
    text->SetRichTextEnabled(false);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetStyle(FontStyle::Bold);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetAutoSize(true);
    // The given size is the upper limit, and long text shrinks down to minSize. Callers must keep
    // size at or above minSize, which is 20 unless they pass another.
    text->SetFontSizeRange(minSize, size);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

engine::Prefab Word() {
    const Sprite outlineSprite = RoundedSprite(24), tileSprite = RoundedSprite(20),
                 dot = engine::render::Shapes::Circle(52);
    return engine::Prefab("Word", [=](GameObject& root) {
        root.Transform().SetSizeDelta({168.75f, 117.5f});
        GameObject* outline = GameObject::Create("Outline", &root);
        auto* outlineImage = Rounded(*outline, engine::Color{1, 0, 0, 1}, outlineSprite);
        outlineImage->SetRaycastTarget(false);
        // The tile draws over its outline, which shows only as a margin round it.
        GameObject* background = GameObject::Create("Background", &root);
        background->Transform().Stretch();
        // The one image here whose raycast setting is left alone; with the outline, text and hint
        // dot switched off, taps on the word land on this tile.
        Image* tile = Rounded(*background, TileLight, tileSprite);
        Text* text = Label(root, "Text", 40, Ink, WordMinSize);
        // Insets of 8 at the sides and 4 above and below leave the word 152.75 by 109.5 of the
        // 168.75 by 117.5 tile.
        text->Transform().SetOffsetMin({8, 4});
        text->Transform().SetOffsetMax({-8, -4});
        GameObject* hint = GameObject::Create("Hint", &root);
        // Pinned to the top right corner. With a centred pivot the dot covers 7 to 33 units in
        // from each edge; its 52 pixel sprite gives two pixels per unit.
        hint->Transform().SetAnchors({1, 1}, {1, 1});
        hint->Transform().SetSizeDelta({26, 26});
        hint->Transform().SetAnchoredPosition({-20, -20});
        auto* hintImage = hint->AddComponent<Image>();
        hintImage->SetSprite(dot);
        hintImage->SetRaycastTarget(false);
        hint->SetActive(false);
        GameObject* anchor = GameObject::Create("RewardAnchor", &root);
        // Pinned to the opposite top corner, 2 to 50 units in, so a reward and the hint dot do not
        // meet on a tile of this width.
        anchor->Transform().SetAnchors({0, 1}, {0, 1});
        anchor->Transform().SetSizeDelta({48, 48});
        anchor->Transform().SetAnchoredPosition({26, -26});
        auto* rewards = root.AddComponent<game::WordRewardsManager>();
        // One anchor means one place for a reward; further places would each need their own object
        // added to this list.
        rewards->_rewardPosList.emplace_back(&anchor->Transform());

        // The function Word hides the class of the same name in this namespace, so the game::
        // prefix is required, as in the builders below.
        auto* word = root.AddComponent<game::Word>();
        // Four tile colours and four text colours cover plain and selected in both themes. The
        // plain light pair matches what the tile and label were created with.
        word->color = TileLight;
        word->selectedColor = SelectedLight;
        word->darkColor = TileDark;
        word->darkSelectedColor = SelectedTileDark;
        word->defaultTextColor = Ink;
        word->selectedTextColor = engine::Color::White();
        word->darkDefaultTextColor = Chalk;
        word->darkSelectedTextColor = engine::Color::White();
        word->_image = tile;
        word->_outline = outlineImage;
        word->_txt = text;
        word->_hint = hintImage;
        word->_hintContainer = hint;
        word->rewardsManager = rewards;
    });
}

engine::Prefab WordReward() {
    return engine::Prefab("WordReward", [](GameObject& root) {
        // Stretches to whatever object it is put under, so its size comes from there.
        root.Transform().Stretch();
        GameObject* icon = GameObject::Create("Icon", &root);
        icon->Transform().Stretch();
        auto* image = icon->AddComponent<Image>();
        image->SetRaycastTarget(false);
        Text* amount = Label(root, "Amount", 26, Ink);
        // Equal offsets on both corners move the stretched label down by 30 without changing its
        // size, which puts the amount lower than the icon's middle.
        amount->Transform().SetOffsetMin({0, -30});
        amount->Transform().SetOffsetMax({0, -30});
        auto* view = root.AddComponent<game::WordReward>();
        view->_icon = image;
        view->_text = amount;
    });
}

engine::Prefab WinPanel() {
    const Sprite sprite = RoundedSprite(20);
    return engine::Prefab("WinPanel", [=](GameObject& root) {
        root.Transform().Stretch();
        auto* background = Rounded(root, TileLight, sprite);
        background->SetRaycastTarget(false);
        Text* title = Label(root, "Title", 44, Ink);
        // The title takes the upper half and the words the lower one, meeting at 0.5. The 20 unit
        // side insets and the 10 at the outer edge keep text off the rounded corners.
        title->Transform().SetAnchors({0, 0.5f}, {1, 1});
        title->Transform().SetOffsetMin({20, 0});
        title->Transform().SetOffsetMax({-20, -10});
        Text* words = Label(root, "Words", 34, Ink);
        // Label makes its text bold, so the word list has to be set back to normal.
        words->SetStyle(FontStyle::Normal);
        words->Transform().SetAnchors({0, 0}, {1, 0.5f});
        words->Transform().SetOffsetMin({20, 10});
        words->Transform().SetOffsetMax({-20, 0});
        auto* panel = root.AddComponent<game::WinPanel>();
        panel->_backgroundColor = background;
        panel->_titleText = title;
        panel->_wordsText = words;
    });
}

engine::Prefab TopicPanel() {
    const Sprite sprite = RoundedSprite(20);
    return engine::Prefab("TopicPanel", [=](GameObject& root) {
        root.Transform().Stretch();
        auto* background = Rounded(root, TileLight, sprite);
        background->SetRaycastTarget(false);
        Text* title = Label(root, "Title", 44, Ink);
        auto* panel = root.AddComponent<game::TopicPanel>();
        panel->_backgroundColor = background;
        panel->_titleText = title;
        // The panel is given its own root's rectangle, not that of a child.
        panel->_rect = &root.Transform();
    });
}

engine::Prefab HintPanel() {
    const Sprite sprite = RoundedSprite(28);
    return engine::Prefab("HintPanel", [=](GameObject& root) {
        root.Transform().SetSizeDelta({520, 110});
        auto* background = Rounded(root, TileLight, sprite);
        background->SetRaycastTarget(false);
        Text* text = Label(root, "Text", 42, Ink);
        auto* panel = root.AddComponent<game::HintPanel>();
        panel->backgroundImage = background;
        panel->hintText = text;
    });
}

engine::Prefab MistakeCircle() {
    const Sprite dot = engine::render::Shapes::Circle(72);
    return engine::Prefab("MistakeCircle", [=](GameObject& root) {
        root.Transform().SetSizeDelta({36, 36});
        auto* image = root.AddComponent<Image>();
        image->SetSprite(dot);
        image->SetRaycastTarget(false);
        auto* layout = root.AddComponent<LayoutElement>();
        // Repeats the root's size for a parent layout that sizes by preference; change both
        // together.
        layout->SetPreferredSize(36, 36);
        auto* circle = root.AddComponent<game::MistakeCircle>();
        circle->_image = image;
        // The image itself gets no colour here; the two state colours go to the component.
        circle->_activeColor = CircleActive;
        circle->_passiveColor = CirclePassive;
    });
}

engine::Prefab GroupPlaceHolder() {
    const Sprite sprite = RoundedSprite(20);
    return engine::Prefab("GroupPlaceHolder", [=](GameObject& root) {
        root.Transform().SetSizeDelta({800, 150});
        // A mid grey at 18 percent opacity tints what lies behind it, darkening a light background
        // and lightening a dark one, so no second colour is set for the dark theme.
        auto* frame = Rounded(root, engine::Color{0.5f, 0.5f, 0.5f, 0.18f}, sprite);
        frame->SetRaycastTarget(false);
        Text* text = Label(root, "Text", 48, CircleActive);
        auto* layout = root.AddComponent<LayoutElement>();
        layout->SetPreferredSize(800, 150);
        root.AddComponent<game::GroupPlaceHolder>()->_text = text;
    });
}

}  // namespace game::level_templates
