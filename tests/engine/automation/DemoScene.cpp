/*
 * Builds a UI scene in code: a canvas with a title, a 4 x 4 grid of tile buttons, a status line
 * and a popup above them. A click goes from a Button's onClick to a lambda that holds Refs; for a
 * tile it then reaches Board::Toggle, which recolours the tile and rewrites the status text. The
 * object names form paths such as Canvas/Board/Tile0 that tests look up, so renaming or moving an
 * object breaks them.
 */
#include "DemoScene.h"

#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace demo {
namespace {

using namespace engine;
using namespace engine::ui;

constexpr Color Background = Color::FromBytes(24, 28, 38);
constexpr Color TileColor = Color::FromBytes(236, 230, 214);
constexpr Color SelectedColor = Color::FromBytes(90, 94, 110);
constexpr Color Ink = Color::FromBytes(30, 30, 34);

// Puts the text on a child object stretched over the parent, which leaves the parent free to carry
// an Image and a Button. The component is returned so that the caller can style it further.
Text* AddText(GameObject& parent, const std::string& name, const std::string& value, float size,
              Color color) {
    GameObject* object = GameObject::Create(name, &parent);
    object->Transform().Stretch();
    auto* text = object->AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(TextAnchor::MiddleCenter);
    return text;
}

// Counts selected tiles into the status line.
class Board final : public Component {
public:
    // Build fills this in after the tiles and their handlers exist, so Toggle tests it before use.
    Ref<Text> status;
    int selected = 0;

    void Toggle(Image& tile, Text& label) {
        // The tile's colour is the selection state; there is no separate flag. A tile in any
        // colour but TileColor counts as selected, so recolouring one elsewhere would upset the
        // count. Two taps on one tile take selected from 0 to 1 and back to 0.
        const bool on = tile.GetColor() == TileColor;
        tile.SetColor(on ? SelectedColor : TileColor);
        label.SetColor(on ? Color::White() : Ink);
        selected += on ? 1 : -1;
        if (status) status->SetText("Selected: " + std::to_string(selected));
    }
};

void Build(Scene&) {
    // One sprite serves the tiles, the panel and the play button; sliced drawing stretches its
    // middle and keeps the corners round at each size.
    auto rounded = render::Shapes::RoundedRect(96, 96, 28);

    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    // The sizes and offsets below are in units of this reference resolution, not in device pixels.
    scaler->SetReferenceResolution({1080, 1920});
    root->AddComponent<GraphicRaycaster>();

    GameObject* background = GameObject::Create("Background", root);
    background->Transform().Stretch();
    background->AddComponent<Image>()->SetColor(Background);

    GameObject* title = GameObject::Create("Title", root);
    // The anchors span the top edge and the pivot is the top middle, so the title is as wide as
    // the canvas, 200 high, and starts 120 below the top.
    title->Transform().SetAnchors({0, 1}, {1, 1});
    title->Transform().SetPivot({0.5f, 1});
    title->Transform().SetSizeDelta({0, 200});
    title->Transform().SetAnchoredPosition({0, -120});
    Text* titleText = AddText(*title, "Label", "<b>QUADRELLE</b>", 110, Color::White());
    titleText->SetCharacterSpacing(8);
    // The logo's look: a blue gradient, a white outline and a soft shadow.
    titleText->SetVertexGradientEnabled(true);
    titleText->SetColorGradient(
        VertexGradient::Vertical(Color::FromBytes(0x5D, 0xB7, 0xFF), Color::FromBytes(0x16, 0x61, 0xB4)));
    render::FontMaterial logo;
    logo.outlineWidth = 0.25f;
    logo.outlineColor = Color::White();
    logo.faceDilate = 0.05f;
    logo.underlay = true;
    // The float divisor matters: 160 / 255.0f is about 0.63, while integer division would give 0
    // and an invisible shadow.
    logo.underlayColor = {0, 0, 0, 160 / 255.0f};
    logo.underlayOffset = {0.08f, -0.08f};
    logo.underlaySoftness = 0.4f;
    titleText->SetMaterial(logo);

    GameObject* boardObject = GameObject::Create("Board", root);
    // The grid fills this size exactly: four cells of 230, three gaps of 20 and a padding of 10 at
    // both ends make 920 + 60 + 20 = 1000. A change to one of these numbers needs a change to the
    // others.
    boardObject->Transform().SetSizeDelta({1000, 1000});
    auto* grid = boardObject->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({230, 230});
    grid->SetSpacing({20, 20});
    grid->SetPadding({10, 10, 10, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    auto* board = boardObject->AddComponent<Board>();
    // The bound must match the 16 entries of Words. Four columns put Tile4, "RED", at the start of
    // the second row.
    for (int i = 0; i < 16; ++i) {
        GameObject* tile = GameObject::Create("Tile" + std::to_string(i), boardObject);
        auto* image = tile->AddComponent<Image>();
        image->SetSprite(rounded);
        image->SetType(ImageType::Sliced);
        image->SetColor(TileColor);
        auto* button = tile->AddComponent<Button>();
        Text* label = AddText(*tile, "Label", Words[i], 54, Ink);
        label->SetAutoSize(true);
        label->SetFontSizeRange(24, 54);
        label->SetMargins({16, 16, 16, 16});
        label->SetStyle(FontStyle::Bold);
        // The label covers its tile, so it is taken out of hit testing and a tap lands on the
        // tile's own Image.
        label->SetRaycastTarget(false);
        // The handler keeps Refs instead of raw pointers, so it can test that all three objects
        // still exist before it touches them.
        Ref<Image> imageRef(image);
        Ref<Text> labelRef(label);
        Ref<Board> boardRef(board);
        // The last argument makes the button the handler's owner, so the subscription goes away
        // when the button is destroyed.
        button->onClick.Subscribe(
            [imageRef, labelRef, boardRef] {
                if (imageRef && labelRef && boardRef) boardRef->Toggle(*imageRef, *labelRef);
            },
            *button);
    }

    GameObject* status = GameObject::Create("Status", root);
    // Mirrors the title at the bottom edge: full width, 160 high and raised by 200.
    status->Transform().SetAnchors({0, 0}, {1, 0});
    status->Transform().SetPivot({0.5f, 0});
    status->Transform().SetSizeDelta({0, 160});
    status->Transform().SetAnchoredPosition({0, 200});
    board->status = AddText(*status, "Label", "Selected: 0", 64, Color::FromBytes(200, 204, 214));
    board->status->SetStyle(FontStyle::Italic);

    // The popup draws over the board in its own sorting order and blocks it.
    GameObject* popup = GameObject::Create("Popup", root);
    popup->Transform().Stretch();
    auto* popupCanvas = popup->AddComponent<Canvas>();
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(10);
    popup->AddComponent<GraphicRaycaster>();
    auto* group = popup->AddComponent<CanvasGroup>();
    group->SetAlpha(1);

    GameObject* dim = GameObject::Create("Dim", popup);
    dim->Transform().Stretch();
    // This image is what blocks the tiles that the panel leaves uncovered. The centre of Tile0 is
    // 375 above the middle of the board, while the panel reaches up only 280.
    dim->AddComponent<Image>()->SetColor({0, 0, 0, 0.55f});

    GameObject* panel = GameObject::Create("Panel", popup);
    panel->Transform().SetSizeDelta({820, 560});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->SetSprite(rounded);
    panelImage->SetType(ImageType::Sliced);
    panelImage->SetColor(Color::FromBytes(250, 248, 242));
    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    column->SetPadding({60, 60, 70, 70});
    column->SetSpacing(50);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    // The column sets the size of its children: they are stretched across the panel, but their
    // height stays at what they ask for. The play button therefore gets its height from its
    // LayoutElement.
    column->SetChildControlSize(true, true);
    column->SetChildForceExpand(true, false);

    GameObject* message = GameObject::Create("Message", panel);
    auto* messageText = message->AddComponent<Text>();
    messageText->SetText("Find four groups of four");
    messageText->SetFontSize(60);
    messageText->SetColor(Ink);
    messageText->SetAlignment(TextAnchor::MiddleCenter);

    GameObject* play = GameObject::Create("PlayButton", panel);
    // A width of -1 states no preference and leaves it to the column; only the height of 170 is
    // requested.
    play->AddComponent<LayoutElement>()->SetPreferredSize(-1, 170);
    auto* playImage = play->AddComponent<Image>();
    playImage->SetSprite(rounded);
    playImage->SetType(ImageType::Sliced);
    playImage->SetColor(Color::FromBytes(64, 140, 96));
    auto* playButton = play->AddComponent<Button>();
    AddText(*play, "Label", "Play", 72, Color::White())->SetStyle(FontStyle::Bold);
    Ref<GameObject> popupRef(popup);
    Ref<Board> boardRef(board);
    playButton->onClick.Subscribe(
        [popupRef, boardRef] {
            // Switching off the popup's root takes the dim layer and the panel with it, which
            // uncovers the board.
            if (popupRef) popupRef->SetActive(false);
            if (boardRef && boardRef->status) boardRef->status->SetText("Good luck! Selected: 0");
        },
        *playButton);
}

}  // namespace

void RegisterDemoScene(engine::SceneManager& scenes) {
    scenes.Register("Demo", Build);
}

}  // namespace demo
