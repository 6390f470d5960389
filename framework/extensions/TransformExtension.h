#pragma once

#include "engine/ui/RectTransform.h"

namespace framework {

// Helpers for scene transforms.
class TransformExtension {
public:
    // Destroys every direct child now: their hooks run and Refs to them read empty on return.
    static void Clear(engine::RectTransform& transform);
    static void AddPosition(engine::RectTransform& transform, float x = 0, float y = 0, float z = 0);
    static void AddLocalPosition(engine::RectTransform& transform, float x = 0, float y = 0, float z = 0);
    static void SetChildrenActivate(engine::RectTransform& transform, bool activated);
};

}  // namespace framework
