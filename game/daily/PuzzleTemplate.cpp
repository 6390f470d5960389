/*
 * Returns a prefab whose builder fills a root object with a faint backdrop, a PuzzleComponent and
 * one clipped, inactive piece per cell. The images take the same sprite from one shared
 * PuzzlePicture, which also gives the grid and each cell's rectangle. The children sit on relative
 * anchors, so they follow the root when its size changes.
 */
#include "game/daily/PuzzleTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "game/daily/PuzzleComponent.h"
#include "game/daily/PuzzlePicture.h"

namespace game {
namespace {

// Enough of the picture shows through to tell what is coming.
constexpr float BackdropAlpha = 0.16f;

engine::ui::Image* PictureImage(engine::GameObject& object, const PuzzlePicture& picture, float alpha) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetSprite(picture.Sprite());
    image->SetColor({1, 1, 1, alpha});
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

engine::Prefab MakePuzzleTemplate(const std::string& key, std::shared_ptr<const PuzzlePicture> picture) {
    // The builder holds its own shared pointer, so the picture lives as long as the prefab can
    // still build from it.
    return engine::Prefab("Puzzle" + key, [picture](engine::GameObject& root) {
        root.Transform().SetSizeDelta(picture->Sprite() ? picture->Sprite()->Size() : engine::Vector2{600, 600});
        engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", &root);
        backdrop->Transform().Stretch();
        PictureImage(*backdrop, *picture, BackdropAlpha);
        auto* puzzle = root.AddComponent<PuzzleComponent>();
        const float columns = static_cast<float>(picture->Columns());
        const float rows = static_cast<float>(picture->Rows());
        for (int index = 0; index < picture->PieceCount(); ++index) {
            const engine::Rect cell = picture->Cell(index);
            engine::GameObject* object = engine::GameObject::Create("Piece" + std::to_string(index + 1), &root);
            object->Transform().SetAnchors(cell.Min(), cell.Max());
            object->Transform().SetOffsetMin({0, 0});
            object->Transform().SetOffsetMax({0, 0});
            object->AddComponent<engine::ui::RectMask2D>();
            // The whole picture, placed so that this cell of it fills the piece.
            engine::GameObject* window = engine::GameObject::Create("Picture", object);
            const engine::Vector2 origin{cell.x * columns, cell.y * rows};
            // Anchors count in pieces here: in a grid of 3 columns and 2 rows, the cell at x 1/3,
            // y 1/2 has origin (1, 1), so the window spans (-1, -1) to (2, 1), three pieces wide
            // and two high.
            window->Transform().SetAnchors({-origin.x, -origin.y}, {columns - origin.x, rows - origin.y});
            window->Transform().SetOffsetMin({0, 0});
            window->Transform().SetOffsetMax({0, 0});
            auto* piece = object->AddComponent<PuzzlePiece>();
            piece->image = PictureImage(*window, *picture, 1);
            piece->picture = picture;
            piece->index = index;
            object->SetActive(false);
            // Added in index order, so pieces[i] has index i, while object names count from 1.
            puzzle->pieces.emplace_back(piece);
        }
    });
}

}  // namespace game
