/*
 * Adapts a canvas scaler's reference resolution to the safe area, then anchors the panel to that
 * area. Awake and Init both lead to Resize, which does the work once: it finds the scaler, lets
 * Calculate measure the area and choose the fitting axis, and ends with ResizeArea, which reads
 * the area Calculate stored. The banner settings are read during that one pass, so they must be
 * set before it.
 */
#include "framework/safearea/ScreenSafeArea.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Rounding.h"
#include "framework/core/Debugger.h"
#include "framework/core/StaticState.h"

namespace framework::screen {

using engine::render::Screen;

namespace {

// One flag shared by all components, returned by reference so that the setter and the reset
// callback write the same variable. The callback re-enters this function, so it may run only after
// the initialiser has finished.
bool& CanInitFlag() {
    static bool flag = [] {
        StaticState::Register([] { CanInitFlag() = false; });
        return false;
    }();
    return flag;
}

}  // namespace

bool SafeArea::CanInit() {
    return CanInitFlag();
}
void SafeArea::SetCanInit(bool value) {
    CanInitFlag() = value;
}

void SafeArea::Awake() {
    if (CanInit()) Resize();
}

void SafeArea::Init() {
    if (!_resized) Resize();
}

void SafeArea::Resize() {
    if (_resized) return;
    // Set before the scaler is looked up, so a component without one warns once and later calls do
    // nothing.
    _resized = true;
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    _screenRatio = width / height;
    if (!canvasScaler) {
        if (engine::GameObject* parent = GetGameObject().Parent())
            canvasScaler = parent->GetComponent<engine::ui::CanvasScaler>();
    }
    if (!canvasScaler) {
        Debugger::LogWarning("SafeArea on " + GetGameObject().Path() + " has no canvas scaler to drive");
        return;
    }
    canvasScaler->SetMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    canvasScaler->SetReferenceResolution({800, 1400});
    _referenceResolution = canvasScaler->ReferenceResolution();
    // Calculate compares the area's ratio with this one, so it must be set first: 800 / 1400 is
    // about 0.571.
    _referenceRatio = _referenceResolution.x / _referenceResolution.y;
    Calculate();
    ResizeArea();
}

void SafeArea::Calculate() {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    _area = GetArea();
    _areaRatio = _area.width / _area.height;
    engine::Vector2 reference = canvasScaler->ReferenceResolution();
    // An area at least as wide in proportion as the reference is fitted by height, a narrower one
    // by width. The reference grows on that axis by screen size over area size, so that the area
    // itself, not the whole screen, spans the original reference length.
    if (_referenceRatio <= _areaRatio) {
        _safeAreaScale = height / _area.height;
        // On a 1600 x 2000 screen with an area 1600 high, the scale is 1.25 and the reference
        // height 1400 x 1.25 = 1750. _scale is then 2000 / 1750, at which the area measures 1400
        // units.
        reference.y *= _safeAreaScale;
        canvasScaler->SetReferenceResolution(reference);
        _referenceResolution = canvasScaler->ReferenceResolution();
        _fit = Fit::Height;
        if (adaptFit) canvasScaler->SetMatchWidthOrHeight(1);
        _scale = height / _referenceResolution.y;
    } else {
        _safeAreaScale = width / _area.width;
        reference.x *= _safeAreaScale;
        canvasScaler->SetReferenceResolution(reference);
        _referenceResolution = canvasScaler->ReferenceResolution();
        _fit = Fit::Width;
        if (adaptFit) canvasScaler->SetMatchWidthOrHeight(0);
        _scale = width / _referenceResolution.x;
    }
}

engine::Rect SafeArea::GetArea() const {
    engine::Rect area = Screen::SafeArea();
    if (_bannerActive == 1 && scaleForBanner) {
        const float banner = CalculateBannerHeightAndroid();
        // The origin is at the bottom, so raising y and shortening the height by the same amount
        // cuts the band off the lower edge and leaves the top edge in place.
        area.y += banner;
        area.height -= banner;
    }
    return area;
}

void SafeArea::ResizeArea() {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    engine::RectTransform& rect = Transform();
    // The second anchor reduces to (x + width) / screen width, and likewise for the height. Zero
    // offsets then put the panel's edges exactly on the anchors.
    rect.SetAnchors({_area.x / width, _area.y / height}, {1 - (width - _area.width - _area.x) / width,
                                                          1 - (height - _area.height - _area.y) / height});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

float SafeArea::CalculateBannerHeightAndroid() {
    // At 200 dpi this is 77.5, which rounds to 78; at 600 dpi it is 232.5, which rounds to 232.
    return static_cast<float>(engine::Rounding::HalfEven(Screen::Dpi() / 160.0 * 62));
}

int SafeArea::CalculateBannerHeightIos() {
    return engine::Rounding::HalfEvenToInt(Screen::Dpi() / 160.0 * 54);
}

}  // namespace framework::screen
