#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/AspectRatioFitter.h"
#include "game/collectables/RewardCollectable.h"

namespace game {

// The flying puzzle piece: the picture keeps the piece's own shape.
class PuzzleRewardCollectable : public RewardCollectable {
public:
    // Set by the template.
    engine::Ref<engine::ui::AspectRatioFitter> fitter;

    void Prepare(std::shared_ptr<engine::render::Sprite> sprite) override;
};

}  // namespace game
