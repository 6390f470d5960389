/*
 * Works out a panel's pixel rectangle from normalised settings, which are loaded once and cached
 * in a resettable static.
 */
#include "framework/safearea/SafeArea.h"

#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"

namespace framework {
namespace {

std::shared_ptr<const SafeAreaData>& Cached() {
    static framework::ResettableStatic<std::shared_ptr<const SafeAreaData>> dataHolder;
    std::shared_ptr<const SafeAreaData>& data = dataHolder.Get();
    return data;
}

}  // namespace

const SafeAreaData& SafeArea::Data() {
    auto& data = Cached();
    if (!data) {
        data = engine::Resources::Load<SafeAreaData>(SafeAreaData::ResourcePath);
        if (!data) {
            Debugger::LogWarning(std::string("the resource \"") + SafeAreaData::ResourcePath +
                                 "\" is missing; the safe area uses the default settings");
            // The defaults are cached like a loaded asset, so neither the load nor the warning
            // repeats until a reset.
            data = std::make_shared<SafeAreaData>();
        }
    }
    return *data;
}

engine::Rect SafeArea::GetSafeArea(bool useBanner, bool top, bool bottom) {
    const SafeAreaData& data = Data();
    const engine::Rect n = data.GetNormalisedSafeArea();
    const auto width = static_cast<float>(engine::render::Screen::Width());
    const auto height = static_cast<float>(engine::render::Screen::Height());
    const float y = bottom ? n.y : 0;
    float h;
    if (!top) {
        h = 1 - y;
    } else if (bottom) {
        h = n.height;
    } else {
        // The area starts at 0 here, so the inset's y is added to keep the top edge: y 0.05 and
        // height 0.9 give 0.95.
        h = n.y + n.height;
    }
    // Raising the bottom and shrinking the height by the same band keeps the top edge fixed: 50
    // and 900 with a band of 100 become 150 and 800, still ending at 950.
    const float band = data.GetBannerHeight(useBanner);
    return {n.x * width, y * height + band, n.width * width, h * height - band};
}

}  // namespace framework
