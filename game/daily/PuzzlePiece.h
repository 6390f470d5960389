#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

class PuzzlePicture;

// One piece of a month picture: a window onto its cell of the picture, hidden until its day is won.
class PuzzlePiece : public framework::BaseUIComponent {
public:
    // Set by the template.
    engine::Ref<engine::ui::Image> image;
    std::shared_ptr<const PuzzlePicture> picture;
    int index = 0;

    // The piece's own part of the picture, for icons; none without a picture.
    std::shared_ptr<engine::render::Sprite> GetSprite() const;
};

}  // namespace game
