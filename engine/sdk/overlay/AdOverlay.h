#pragma once

#include "engine/core/Ref.h"
#include "engine/sdk/ads/AdShow.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace engine::sdk {

// The full-screen ad in the game's window: "Ad", the network and format, a countdown and a
// close button; a tap elsewhere is a click on the ad. `closeAfter` as the headless presenter
// takes it (-1 closes when the ad ends), or -2 to wait for the player's tap.
class AdOverlay final : public IAdPresenter {
public:
    explicit AdOverlay(double closeAfter) : _closeAfter(closeAfter) {}
    ~AdOverlay() override;

    static constexpr int SortingOrder = 30000;
    static constexpr double WaitForTap = -2;

    void Open(AdShow& show) override;
    void Update(AdShow& show) override;
    void Close(AdShow& show) override;

private:
    double _closeAfter;
    AdShow* _show = nullptr;  // while open
    Ref<GameObject> _root;
    Ref<ui::Text> _countdown;
};

}  // namespace engine::sdk
