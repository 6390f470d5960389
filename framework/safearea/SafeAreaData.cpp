/*
 * Works out the safe area as fractions of the screen, from the device's insets or, in an editor,
 * from a table of simulated phones.
 */
#include "framework/safearea/SafeAreaData.h"

#include <memory>

#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"

namespace framework {

using engine::render::Screen;

void SafeAreaData::Register() {
    engine::Resources::RegisterAsset<SafeAreaData>(ResourcePath,
                                                   [] { return std::make_shared<SafeAreaData>(); });
}

engine::Rect SafeAreaData::GetNormalisedSafeArea() const {
    if (Screen::IsEditor()) return GetSimulatedSafeArea(simulation);
    return GetDefault();
}

engine::Rect SafeAreaData::GetDefault() const {
    const auto height = static_cast<float>(Screen::Height());
    const engine::Rect area = Screen::SafeArea();
    const float bottom = area.y;
    const float top = height - (area.y + area.height);
    // Only the kept share of the bottom inset lifts the area: with height 2000, bottom 100 and
    // percentBottom 50, y = (100 - 50) / 2000 = 0.025.
    const float y = (bottom - bottom * (100 - percentBottom) / 100) / height;
    // The shares not kept go back into the height. With area.height 1800 and percentTop 100 on
    // that screen, h = (1800 + 50 + 0) / 2000 = 0.925.
    const float h =
        (area.height + bottom * (1 - percentBottom / 100) + top * (1 - percentTop / 100)) / height;
    return {0, y, 1, h};
}

engine::Rect SafeAreaData::GetSimulatedSafeArea(SimulationDeviceType device) const {
    // None becomes -1 and takes the default, iPhoneX becomes entry 0; the enum and the table must
    // keep the same order.
    const int index = static_cast<int>(device) - 1;
    if (index < 0 || index >= static_cast<int>(simulated.size())) return GetDefault();
    const Simulated& phone = simulated[static_cast<std::size_t>(index)];
    return Screen::Width() < Screen::Height() ? phone.portrait : phone.landscape;
}

float SafeAreaData::GetBannerHeight(bool useBanner) const {
    return useBanner ? percent * static_cast<float>(Screen::Height()) : 0;
}

}  // namespace framework
