#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "game/config/RawJson.h"

namespace engine {
class GameObject;
}

namespace game {

class Reward;
class RewardComponent;

// What the store's rows share: reading an entry's reward list, fresh copies for each grant, the
// store look of a reward, and icons that arrive after the row may be gone.
namespace store_rewards {

// The rewards of the list in order; one that does not read, or whose kind this version cannot
// build, is left out with a warning naming owner.
std::vector<std::shared_ptr<Reward>> Read(const std::vector<RawJson>& list, std::string_view owner);
// One reward; null, with a warning naming owner, when it does not read.
std::shared_ptr<Reward> ReadOne(const RawJson& json, std::string_view owner);
// A copy through the reward's own JSON, so a grant or a flight never changes the row's reward
// (its fly delay above all).
std::shared_ptr<Reward> Copy(const Reward& reward);
std::vector<std::shared_ptr<Reward>> Copy(const std::vector<std::shared_ptr<Reward>>& rewards);

// The reward's store-row view under parent at scale 1; none for a kind without one.
RewardComponent* MakeStoreView(const std::shared_ptr<Reward>& reward, engine::GameObject* parent);
// The reward's single-reward view, else its store-row view; none for a kind with neither.
RewardComponent* MakeSingleView(const std::shared_ptr<Reward>& reward, engine::GameObject* parent);

// Puts the reward's icon into image when it arrives, unless the token was cancelled or the image
// is gone; a failed load leaves the image as it was.
engine::Task<> LoadIcon(engine::Ref<engine::ui::Image> image, std::shared_ptr<Reward> reward,
                        engine::CancellationToken token);

}  // namespace store_rewards
}  // namespace game
