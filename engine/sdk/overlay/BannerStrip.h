#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/sdk/ads/IBannerPresenter.h"

namespace engine {
class GameObject;
}

namespace engine::sdk {

// A shown banner as a strip across the bottom of the safe area, in its background colour.
class BannerStrip final : public IBannerPresenter {
public:
    ~BannerStrip() override;

    static constexpr int SortingOrder = 29000;
    static constexpr float Height = 160;

    void Show(const std::string& unit, Color background) override;
    void Hide(const std::string& unit) override;

private:
    std::map<std::string, Ref<GameObject>> _strips;
};

}  // namespace engine::sdk
