/*
 * Looks pieces up by 0-based index, with Piece as the single range check: a bad index or an empty
 * slot becomes null there, so showing does nothing and asking gives false.
 */
#include "game/daily/PuzzleComponent.h"

#include "engine/scene/GameObject.h"

namespace game {

PuzzlePiece* PuzzleComponent::Piece(int index) const {
    if (index < 0 || index >= PieceCount()) return nullptr;
    return pieces[static_cast<std::size_t>(index)].Get();
}

void PuzzleComponent::ActivatePiece(int index, bool show) {
    PuzzlePiece* piece = Piece(index);
    if (!piece) return;
    engine::GameObject& object = piece->GetGameObject();
    if (object.ActiveSelf() != show) object.SetActive(show);
}

bool PuzzleComponent::IsPieceShown(int index) const {
    const PuzzlePiece* piece = Piece(index);
    return piece && piece->GetGameObject().ActiveSelf();
}

}  // namespace game
