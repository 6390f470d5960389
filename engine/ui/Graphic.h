#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::render {
class Painter;
}

namespace engine::ui {

// Base of everything the UI draws. Its colour is what scenes and tweens set; the tint is a
// second multiplier that selectables drive, so a button's hover tint never fights a colour tween.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    Color Tint() const { return _tint; }
    void SetTint(Color tint);
    // The colour drawn: colour times tint.
    Color DrawColor() const;

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value);
    bool Maskable() const { return _maskable; }
    void SetMaskable(bool value);

    // Draws into its own local rectangle.
    virtual void Draw(render::Painter& painter, const Rect& rect) const = 0;
    // Drawn through a camera with its own sorting, not as part of the canvas above it.
    virtual bool DrawsInWorld() const { return false; }

protected:
    // Something of this graphic's look changed: the next frame draws again.
    void Repaint();
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    bool _maskable = true;
};

}  // namespace engine::ui
