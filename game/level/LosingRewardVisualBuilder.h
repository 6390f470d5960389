#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/CancellationToken.h"

namespace engine {
class GameObject;
}

namespace game {

class Reward;

// Fills the level-end popups with what the player would lose by leaving: one item per reward that
// has a losing-reward template, and the loss sentence with the rewards' names and icons.
class LosingRewardVisualBuilder {
public:
    // The loss sentence, holding "{loseText}" where the rewards' names go.
    void SetTemplate(std::string text) { _defaultString = std::move(text); }

    // Each item goes first under parent; its icon loads on its own, unless the token is cancelled.
    // Rewards without a template are skipped.
    void CreateLosingRewards(engine::GameObject* parent, const std::vector<std::shared_ptr<Reward>>& rewards,
                             engine::CancellationToken token) const;
    // "lose A, B and" with rewards; without, the placeholder goes with its space.
    std::string GetRewardText(const std::vector<std::shared_ptr<Reward>>& rewards);

private:
    std::string _defaultString;
    std::string _builder;
};

// Takes the container's last child aside, destroys the rest and puts it back, so new items can
// be inserted before it.
void ClearLosingRewards(engine::GameObject& container);

}  // namespace game
