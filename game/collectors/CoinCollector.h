#pragma once

#include "game/collectors/Collector.h"

namespace game {

// The HUD coin counter.
class CoinCollector : public Collector {
public:
    // The coin button beside it does the switching.
    void SetEnabled(bool) override {}
};

}  // namespace game
