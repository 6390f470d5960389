/*
 * Serializes the granted month gifts and hands them to the settings cache under their own type.
 */
#include "game/daily/DailyChallengeGiftsPrefs.h"

#include "framework/serialization/CacheSystem.h"

namespace game {

void DailyChallengeGiftsPrefs::Save() {
    framework::CacheSystem::Save<DailyChallengeGiftsPrefs>(framework::CacheSystem::Serializer().Serialize(*this));
}

}  // namespace game
