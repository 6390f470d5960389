#pragma once

#include <array>

#include "engine/core/Math.h"
#include "framework/safearea/SimulationDeviceType.h"

namespace framework {

// The safe-area settings asset (resource "SafeAreaData"): how much of each inset to keep, the
// banner band, and simulated phones for work inside an editor. Rectangles are normalised
// (fractions of the screen, origin bottom-left).
class SafeAreaData {
public:
    static constexpr const char* ResourcePath = "SafeAreaData";
    // Registers the asset with the defaults below under ResourcePath.
    static void Register();

    // Height of the banner band as a fraction of the screen height.
    float percent = 0.09f;
    SimulationDeviceType simulation = SimulationDeviceType::None;
    // Shares of the top and bottom insets kept, in percent (0 to 100).
    float percentTop = 100;
    float percentBottom = 100;

    struct Simulated {
        engine::Rect portrait;
        engine::Rect landscape;
    };
    // By SimulationDeviceType, iPhoneX first.
    std::array<Simulated, 4> simulated{{
        {{0, 0.04187192f, 1, 0.90394092f}, {0.054187194f, 0.056f, 0.89162564f, 0.944f}},
        {{0, 0.037946429f, 1, 0.9129464f}, {0.049107142f, 0.050724637f, 0.90178573f, 0.94927537f}},
        {{0, 0, 1, 0.94222975f}, {0, 0, 0.94222975f, 1}},
        {{0, 0, 1, 0.94222975f}, {0.057770271f, 0, 0.94222975f, 1}},
    }};

    // The device's safe area unless an editor simulates a phone.
    engine::Rect GetNormalisedSafeArea() const;
    // The device's safe area with the kept shares of its insets; horizontal insets are ignored.
    engine::Rect GetDefault() const;
    // The simulated phone's area for the screen's current orientation (the device's for None).
    engine::Rect GetSimulatedSafeArea(SimulationDeviceType device) const;
    // percent x screen height in pixels, or 0 without a banner.
    float GetBannerHeight(bool useBanner) const;
};

}  // namespace framework
