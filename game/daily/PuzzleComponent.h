#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/daily/PuzzlePiece.h"

namespace game {

// A month picture placed in a scene: its pieces in piece order (piece p is Pieces()[p - 1]), each
// hidden in the template and shown as its day is won.
class PuzzleComponent : public framework::BaseUIComponent {
public:
    // Set by the template.
    std::vector<engine::Ref<PuzzlePiece>> pieces;
    // Set by whoever places the picture.
    std::string Title;

    int PieceCount() const { return static_cast<int>(pieces.size()); }
    PuzzlePiece* Piece(int index) const;
    // An index out of range does nothing.
    void ActivatePiece(int index, bool show);
    bool IsPieceShown(int index) const;
};

}  // namespace game
