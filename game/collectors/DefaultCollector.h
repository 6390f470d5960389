#pragma once

#include "game/collectors/Collector.h"

namespace game {

// Every HUD counter but the coins': lives and the three boosters.
class DefaultCollector : public Collector {
public:
    void SetEnabled(bool) override {}
};

}  // namespace game
