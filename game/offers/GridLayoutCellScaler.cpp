/*
 * Sizes a grid by the ratio of this object's width to the reference width: at half of 764.7 a 155
 * cell becomes 77.5. Adjust does nothing until Awake has found the canvas scaler.
 */
#include "game/offers/GridLayoutCellScaler.h"

#include <cmath>

#include "game/app/App.h"

namespace game {

void GridLayoutCellScaler::Awake() {
    BaseUIComponent::Awake();
    _scaler = App::GetCanvasScaler();
}

void GridLayoutCellScaler::Adjust() {
    engine::ui::GridLayoutGroup* grid = layoutGroup.Get();
    if (!_scaler || !grid) return;
    const float ratio = GetRectTransform().GetRect().width / referenceWidth;
    // Zero width over a zero reference gives NaN; the grid and the initialized flag then stay as
    // they were.
    if (std::isnan(ratio)) return;
    grid->SetCellSize({fitX ? size.x : size.x * ratio, fitY ? size.y : size.y * ratio});
    grid->SetSpacing(fitSpacing ? spacing : engine::Vector2{spacing.x * ratio, spacing.y * ratio});
    _initialized = true;
}

}  // namespace game
