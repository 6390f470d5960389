#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/sdk/purchasing/IPurchaseSheet.h"

namespace engine {
class GameObject;
}

namespace engine::sdk {

// The store's confirm sheet at the bottom of the window: the product, its price, Buy and
// Cancel. Interactive, it waits for a tap; otherwise it answers Buy after AutoSeconds (taps
// still count), so headless runs go on and can still be photographed.
class PurchaseSheet final : public IPurchaseSheet {
public:
    explicit PurchaseSheet(bool interactive) : _interactive(interactive) {}
    ~PurchaseSheet() override;

    static constexpr int SortingOrder = 31000;
    static constexpr double AutoSeconds = 1.0;

    void Open(const Product& product, std::function<void(bool buy)> answer) override;
    void Close() override;

private:
    void Answer(bool buy);

    bool _interactive;
    std::function<void(bool)> _answer;
    Ref<GameObject> _root;
};

}  // namespace engine::sdk
