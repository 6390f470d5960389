#pragma once

#include "framework/layout/AutoActiveScrollComponent.h"

namespace framework {

// Items of a horizontal list, measured from the content's left edge; an item may name another
// rectangle to measure through an AutoActiveBoundComponent.
class AutoActiveHorizontalScrollComponent : public AutoActiveScrollComponent {
protected:
    std::pair<float, float> GetBound(engine::RectTransform& item) const override;
    bool IsEncapsulate(float min, float max) const override;
};

}  // namespace framework
