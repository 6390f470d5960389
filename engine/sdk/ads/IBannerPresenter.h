#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine::sdk {

// How a loaded, shown banner reaches the player: nothing headless, or a strip in the window.
class IBannerPresenter {
public:
    virtual ~IBannerPresenter() = default;
    virtual void Show(const std::string& unit, Color background) = 0;
    virtual void Hide(const std::string& unit) = 0;
};

}  // namespace engine::sdk
