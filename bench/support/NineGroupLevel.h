#pragma once

#include <memory>

#include "ScratchFolder.h"
#include "engine/loop/Engine.h"
#include "game/level/LevelManager.h"

namespace bench {

// The level scene over a data folder of its own, playing a nine-group level on seven rows: 28
// tiles on the board and 8 in reserve, started and settled.
class NineGroupLevel {
public:
    NineGroupLevel();
    ~NineGroupLevel();

    std::unique_ptr<engine::Engine> engine;
    game::LevelManager* manager = nullptr;

private:
    ScratchFolder _data;
};

}  // namespace bench
