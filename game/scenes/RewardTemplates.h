#pragma once

#include <vector>

#include "framework/pooling/PooledItemData.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class CollectableManager;

// Registers the reward views and flying icons with the engine's built-in resources, under the
// names the reward kinds' view attributes give: "RewardCollectable", "BoosterRewardCollectable",
// "PuzzleRewardCollectable", "ShopRewardComponent", "SingleRewardComponent", the store rows' views
// and "MissionChest" (a chest in an offer or mission row). Once per engine,
// before the first scene is built.
void RegisterRewardTemplates();

// The pools of flying icons a HUD scene keeps: enough for a few rewards flying at once, growing
// when more fly. Needs RegisterRewardTemplates first.
std::vector<framework::PooledItemData> RewardCollectablePools();

// The scene's icon spawner on an object of its own under parent, with its pools, flying the icons
// under canvas; installed as the scene's collectable service.
CollectableManager* BuildCollectableManager(engine::GameObject* parent, engine::RectTransform* canvas);

}  // namespace game
