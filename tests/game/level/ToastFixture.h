#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/util/DateTime.h"
#include "framework/pooling/PoolManager.h"
#include "game/clock/TimerController.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelRewardComponent.h"
#include "game/level/LevelRewardManager.h"
#include "game/level/ShowWrongAnswer.h"
#include "game/level/Word.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ToastTemplates.h"
#include "game/ui/UIButton.h"
#include "tests/game/level/LevelFixture.h"

namespace game_testing {

// The level scene with the wrong-word toast and the reward labels placed as the scene places
// them, and the periodic tick running (the labels' life counts on it).
class ToastFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        game::TimerController::Instance()->Initialize(
            engine::DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
    }

    game::LevelManager* PlayWithToast(int level) {
        manager = game::BuildLevelScreen();
        manager->testLevel = level;
        manager->toastPrefab = game::toast_templates::Toast();
        rewards = game::toast_templates::BuildLevelRewardManager(manager->GetGameObject().Parent());
        manager->_levelRewardManager = rewards;
        Frame();
        return manager;
    }

    static void Press(game::UIButton& button) {
        engine::input::PointerEventData data;
        button.OnPointerClick(data);
    }

    // Three tiles of one group and one of another, submitted; returns the odd one.
    game::Word* SubmitOneAway(int group = 1, int other = 2) {
        const std::vector<game::Word*> three = OfGroup(group);
        for (std::size_t i = 0; i < 3; ++i) Tap(three[i]);
        game::Word* odd = OfGroup(other).front();
        Tap(odd);
        manager->SubmitButtonClick();
        return odd;
    }

    // The pool's labels that are out, in creation order.
    std::vector<game::LevelRewardComponent*> ActiveLabels() const {
        std::vector<game::LevelRewardComponent*> active;
        for (framework::IPooledComponent* item :
             rewards->Pool()->Instances(game::LevelRewardManager::RewardTemplate)) {
            if (item->PooledObject().ActiveSelf())
                active.push_back(dynamic_cast<game::LevelRewardComponent*>(item));
        }
        return active;
    }
    std::size_t LabelCount() const {
        return rewards->Pool()->Instances(game::LevelRewardManager::RewardTemplate).size();
    }

    game::LevelRewardManager* rewards = nullptr;
};

}  // namespace game_testing
