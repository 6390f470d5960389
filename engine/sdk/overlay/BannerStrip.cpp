/*
 * Shows a coloured strip along the bottom edge for each ad unit, each on its own canvas, held in a
 * map by unit. Show replaces the unit's earlier strip and attaches a component that lifts the
 * strip above the safe-area inset on every LateUpdate.
 */
#include "engine/sdk/overlay/BannerStrip.h"

#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/overlay/OverlayCanvas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdk {
namespace {

// Keeps the strip just above the bottom safe-area inset, whatever the screen.
class SafeAreaBottom final : public Component {
public:
    void LateUpdate() override {
        auto* canvas = GetGameObject().GetComponentInParent<ui::Canvas>();
        // The inset is divided by the canvas scale to get canvas units: 60 at scale 2 becomes 30.
        // A missing canvas or a zero scale counts as 1, which avoids dividing by zero.
        const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
        GetGameObject().Transform().SetAnchoredPosition({0, render::Screen::Insets().bottom / scale});
    }
};

// Dark text on a light banner, light on a dark one.
Color InkFor(Color background) {
    // Weighted brightness: yellow gives 0.886 and dark ink, pure green 0.587 and white.
    const float light = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
    return light > 0.6f ? OverlayCanvas::Ink : Color::White();
}

}  // namespace

BannerStrip::~BannerStrip() {
    for (auto& [unit, strip] : _strips) {
        if (strip) Destroy(strip.Get());
    }
}

void BannerStrip::Show(const std::string& unit, Color background) {
    Hide(unit);
    GameObject* root = OverlayCanvas::Create("SdkBanner", SortingOrder);
    ui::Image* strip = OverlayCanvas::AddPanel(*root, "Strip", background, false);
    RectTransform& t = strip->GetGameObject().Transform();
    // Anchored to both bottom corners, so a width delta of 0 means full width. The bottom pivot
    // makes the y offset the strip's lower edge.
    t.SetAnchors({0, 0}, {1, 0});
    t.SetPivot({0.5f, 0});
    t.SetSizeDelta({0, Height});
    strip->GetGameObject().AddComponent<SafeAreaBottom>();
    OverlayCanvas::AddText(strip->GetGameObject(), "Label", "Ad \xC2\xB7 banner", 48, InkFor(background));
    _strips[unit] = root;
}

void BannerStrip::Hide(const std::string& unit) {
    auto it = _strips.find(unit);
    if (it == _strips.end()) return;
    if (it->second) Destroy(it->second.Get());
    _strips.erase(it);
}

}  // namespace engine::sdk
