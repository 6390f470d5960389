#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace framework::screen {

// Keeps its panel's anchors on the device's safe area, following every change (a rotation, a
// new cut-out) in the frame after it happens.
class SafeAreaAdjuster : public engine::Component {
protected:
    void Start() override { Apply(); }
    void Update() override;

private:
    void Apply();
    engine::Rect _lastSafeArea{0, 0, 0, 0};
};

}  // namespace framework::screen
