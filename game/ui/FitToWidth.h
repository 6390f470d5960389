#pragma once

#include "engine/scene/Component.h"

namespace game {

// Shrinks its object evenly while the parent is narrower than the width the object was laid out
// for, so a page made for 9:16 stays whole on a taller, narrower phone; it never grows it.
class FitToWidth : public engine::Component {
public:
    // Set by the scene: the parent width the layout was made for.
    float layoutWidth = 1080;

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace game
