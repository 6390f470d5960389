/*
 * Refuses the guided use when the executor finds no complete group in the level.
 */
#include "game/level/tutorial/PassBoosterButtonTutorialStage.h"

#include "game/level/BoosterExecutor.h"
#include "game/level/LevelManager.h"

namespace game {

bool PassBoosterButtonTutorialStage::CanBegin() {
    return !BoosterExecutor::FirstCompleteGroup(*Level()).empty();
}

}  // namespace game
