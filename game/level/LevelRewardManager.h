#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "framework/core/BaseComponent.h"

namespace framework {
class PoolManager;
}

namespace game {

class LevelManager;
class LevelRewardComponent;
class Reward;
class Word;

// Shows each reward a found group's tiles carried as a label that rises at the reward's place on
// the tile. The labels come from the PoolManager on the same object; granting is not done here.
class LevelRewardManager : public framework::BaseComponent {
public:
    static constexpr const char* RewardTemplate = "Reward";
    // How far above the tile's reward view a label starts, in world units.
    static constexpr float Lift = 0.2f;

    // Set by the scene: the labels' parent.
    engine::Ref<engine::GameObject> _canvas;

    // Listens to the controller's found groups until this manager goes.
    void Initialize(LevelManager& levelManager);
    // A label for every reward with a view on the tiles, in tile order; the views hide at once.
    void WordMatchCompleted(const std::vector<Word*>& tiles);
    // A pooled label placed at the world position (raised by Lift) with the text, playing; none
    // when the pool has no such template.
    LevelRewardComponent* GetLevelRewardComponent(const std::string& templateName, engine::Vector3 position,
                                                  const std::string& text);
    framework::PoolManager* Pool() const { return _poolManager.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowReward(const std::shared_ptr<Reward>& reward, engine::Vector3 position);
    engine::Task<> LoadIcon(std::shared_ptr<Reward> reward, engine::Ref<LevelRewardComponent> label, int play,
                            engine::CancellationToken token);
    void Unsubscribe();

    engine::Ref<LevelManager> _levelManager;
    engine::EventToken _matchedToken = 0;
    engine::CancellationTokenSource _token;
    engine::Ref<framework::PoolManager> _poolManager;
};

}  // namespace game
