#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/AspectRatioFitter.h"
#include "game/rewards/RewardComponent.h"

namespace game {

// A puzzle piece's view: the icon keeps the piece's own shape.
class PuzzleRewardComponent : public RewardComponent {
public:
    // Set by the template.
    engine::Ref<engine::ui::AspectRatioFitter> fitter;

protected:
    // The fitter takes the sprite's width over height before the image shows it; no sprite
    // leaves both as they are.
    void SetSprite(std::shared_ptr<engine::render::Sprite> sprite) override;
};

}  // namespace game
