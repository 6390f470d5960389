#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasScaler.h"

// The game's own half of the safe-area support, beside the framework's calculator: it drives a
// canvas scaler and a panel straight from the device's safe area.
namespace framework::screen {

// Sets up its canvas's scaler for an 800 x 1400 reference adapted to the safe area and fits its
// panel to that area, once. It runs when created only while CanInit is set, else on Init().
class SafeArea : public engine::Component {
public:
    enum class Fit { Width = 0, Height = 1 };

    // Lets a new component resize itself when created; off unless a scene turns it on.
    static bool CanInit();
    static void SetCanInit(bool value);

    // Set by the scene before Init.
    bool adaptFit = true;
    // The parent object's scaler when unset.
    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    bool scaleForBanner = false;
    // The banner band is cut from the area only while a banner shows and scaleForBanner is set.
    void SetBannerActive(bool active) { _bannerActive = active ? 1 : 0; }

    void Init();
    // At most once per component.
    void Resize();

    Fit GetFit() const { return _fit; }
    float SafeAreaScale() const { return _safeAreaScale; }
    float Scale() const { return _scale; }
    engine::Vector2 ReferenceResolution() const { return _referenceResolution; }
    engine::Rect Area() const { return _area; }
    bool IsResized() const { return _resized; }

    static float CalculateBannerSize() { return CalculateBannerHeightAndroid(); }
    // dpi / 160 x 62, rounded half to even.
    static float CalculateBannerHeightAndroid();
    // dpi / 160 x 54, rounded half to even.
    static int CalculateBannerHeightIos();

protected:
    void Awake() override;

private:
    void Calculate();
    engine::Rect GetArea() const;
    void ResizeArea();

    Fit _fit = Fit::Width;
    float _safeAreaScale = 1;
    int _bannerActive = 0;
    engine::Vector2 _referenceResolution;
    float _referenceRatio = 0, _screenRatio = 0, _areaRatio = 0, _scale = 1;
    engine::Rect _area;
    bool _resized = false;
};

}  // namespace framework::screen
