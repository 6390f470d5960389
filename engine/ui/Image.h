#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 the
// corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; radial 180 the edge 0 bottom,
// 1 left, 2 top, 3 right; radial 360 the start 0 bottom, 1 right, 2 top, 3 left.

// A sprite (or flat colour without one), drawn simple, 9-sliced or partly filled.
class Image : public Graphic, public ILayoutElement {
public:
    const std::shared_ptr<render::Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<render::Sprite> sprite);

    ImageType Type() const { return _type; }
    void SetType(ImageType type);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { Change(_preserveAspect, value); }
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value) { Change(_fillCenter, value); }
    // Sliced borders shrink as this grows (more sprite pixels to a canvas unit).
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { Change(_pixelsPerUnitMultiplier, value > 0.01f ? value : 0.01f); }

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { Change(_fillMethod, method); }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { Change(_fillOrigin, origin); }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { Change(_fillClockwise, value); }

    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();
    // The rectangle a simple image fills: the whole rect, or the largest sprite-shaped part of it.
    Rect DrawnRect(const Rect& rect) const;
    // The polygon a filled image covers, in local space (empty when nothing shows).
    std::vector<Vector2> FillPolygon(const Rect& rect) const;

    void Draw(render::Painter& painter, const Rect& rect) const override;

    float MinWidth() const override;
    float PreferredWidth() const override;
    float MinHeight() const override;
    float PreferredHeight() const override;

protected:
    template <typename T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        Repaint();
    }

private:
    void DrawSliced(render::Painter& painter, const Rect& rect) const;

    std::shared_ptr<render::Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    float _pixelsPerUnitMultiplier = 1;
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
};

}  // namespace engine::ui
