#pragma once

#include "framework/zui/AnimationCurve.h"

namespace framework::zui {

struct CustomParameters {
    AnimationCurve curve;
};

struct EaseInOutParameters {
    int easingPower = 2;
};

struct EaseInOutElasticParameters {
    // The period used is 1 - elasticityPower; 1 or more has no period and eases linearly.
    float elasticityPower = 0.5f;
};

// One parameter block per parametrised curve, all present so a section can switch its type freely.
struct EasingEquationsParameters {
    CustomParameters custom;
    EaseInOutParameters easeIn;
    EaseInOutParameters easeOut;
    EaseInOutParameters easeInOut;
    EaseInOutElasticParameters easeInElastic;
    EaseInOutElasticParameters easeOutElastic;
    EaseInOutElasticParameters easeInOutElastic;
};

}  // namespace framework::zui
