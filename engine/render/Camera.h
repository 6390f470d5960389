#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::render {

// An orthographic camera: it shows the world rectangle twice OrthographicSize tall (as wide as
// its pixel rectangle's aspect makes it) centred on its object's position, turned with the
// object, in the part of the screen its viewport rectangle covers. Screen points are pixels,
// origin bottom-left; viewport points run 0..1 across the pixel rectangle; the z of a screen or
// viewport point is the distance along the view (world z minus the camera's).
class Camera final : public Component {
public:
    // The first active, enabled camera marked main, or null: what scenes and tools look through.
    static Camera* Main();

    bool IsMain() const { return _main; }
    void SetMain(bool value);
    // Half the visible height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    // Fractions of the screen, origin bottom-left; the whole screen by default.
    Rect ViewportRect() const { return _viewport; }
    void SetViewportRect(Rect viewport);
    // The viewport rectangle in screen pixels.
    Rect PixelRect() const;
    // World units per screen pixel.
    float WorldPerPixel() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The flat part of WorldToScreenPoint, for drawing.
    Affine2D WorldToScreen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    bool _main = true;
    float _orthographicSize = 5;
    Rect _viewport{0, 0, 1, 1};
};

}  // namespace engine::render
