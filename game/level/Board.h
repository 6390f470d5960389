#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

// The grid of word tiles: four columns 720 units wide, as many rows as the level needs, with
// the remote spacings between tiles.
class Board : public framework::BaseUIComponent {
public:
    static constexpr float Width = 720;
    static constexpr float MaxHeight = 780;
    static constexpr float ResultWidth = 800;

    // Set by the scene: the frame drawn around the board and the area for result panels.
    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<engine::RectTransform> ResultParent;

    // Sizes the board, its frame and the result area for this many rows.
    void Initialize(int rows);

    static float WordWSpacing();
    static float WordHSpacing();
    // The tile width.
    static float GridWidth();
    // The tile height for the board's rows; never taller than wide.
    float GridHeight() const { return GridHeightFor(_rowCount); }
    static float GridHeightFor(int rows);

private:
    float _h = 0;
    int _rowCount = 0;
};

}  // namespace game
