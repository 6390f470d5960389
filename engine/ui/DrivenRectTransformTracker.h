#pragma once

namespace engine {
class RectTransform;
}

namespace engine::ui {

// Records which rectangles a layout drives. There is no editor to lock the fields of, so it does
// nothing; it exists so layout code can say what it drives.
class DrivenRectTransformTracker {
public:
    void Add(const void* /*driver*/, RectTransform& /*rect*/) {}
    void Clear() {}
};

}  // namespace engine::ui
