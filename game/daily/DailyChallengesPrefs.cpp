/*
 * Serializes the daily puzzle states and hands them to the settings cache under their own type.
 */
#include "game/daily/DailyChallengesPrefs.h"

#include "framework/serialization/CacheSystem.h"

namespace game {

void DailyChallengesPrefs::Save() {
    framework::CacheSystem::Save<DailyChallengesPrefs>(framework::CacheSystem::Serializer().Serialize(*this));
}

}  // namespace game
