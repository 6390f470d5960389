#pragma once

#include <vector>

#include "engine/scene/Prefab.h"
#include "framework/pooling/PooledItemData.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelRewardManager;

// The level scene's wrong-word toast and the labels of found tile rewards.
namespace toast_templates {

// The toast over the found strip: "One away..." and a reveal button with a coin and the price.
engine::Prefab Toast();
// A found reward's label: its icon and amount.
engine::Prefab RewardLabel();
// The label pool: a few labels ready, growing when a group carries more.
std::vector<framework::PooledItemData> RewardLabelPools();
// The labels' layer, stretched over parent, with its pool and manager; it draws over what parent
// already holds.
LevelRewardManager* BuildLevelRewardManager(engine::GameObject* parent);

}  // namespace toast_templates
}  // namespace game
