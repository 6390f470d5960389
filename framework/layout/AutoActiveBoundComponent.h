#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseComponent.h"

namespace framework {

// Names the rectangle a horizontal auto-activating list measures instead of the item itself.
class AutoActiveBoundComponent : public BaseComponent {
public:
    engine::RectTransform* BoundTransform() const { return _transform.Get(); }
    void SetBoundTransform(engine::RectTransform* transform) { _transform = transform; }

private:
    engine::Ref<engine::RectTransform> _transform;
};

}  // namespace framework
