#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "framework/safearea/SafeAreaData.h"

namespace framework {

// The safe-area calculator over the "SafeAreaData" asset, loaded on first use and kept.
class SafeArea {
public:
    // The asset; the defaults (with an error logged once) when the resource is missing.
    static const SafeAreaData& Data();
    // The area a panel may use, in pixels: the bottom and top insets kept or not, and a banner
    // band cut from the bottom, above the bottom inset.
    static engine::Rect GetSafeArea(bool useBanner, bool top, bool bottom);
    static float GetBannerPercent() { return Data().percent; }
};

}  // namespace framework
