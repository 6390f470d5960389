/*
 * Wires a level manager and its two end popups in both directions. A popup's Executed event is
 * passed on to the manager's handler, and the manager's open hooks copy the level's state into the
 * popup's `_data` before calling Show. Either popup may be null: its event is then left
 * unconnected, and its hook only logs a warning.
 */
#include "game/scenes/LevelPopupHooks.h"

#include <memory>

#include "engine/core/Ref.h"
#include "framework/core/Debugger.h"
#include "game/app/SceneParameters.h"
#include "game/level/KeepPlayingPopup.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSucceedPopup.h"
#include "game/popups/PopupService.h"
#include "game/queue/PurchasePopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"

namespace game {
namespace {

Difficulty DifficultyOf(const LevelManager& manager) {
    return manager.currentLevel ? manager.currentLevel->difficulty : Difficulty::UNKNOWN;
}

}  // namespace

void ConnectLevelPopups(LevelManager& manager, LevelSucceedPopup* succeeded, KeepPlayingPopup* keepPlaying) {
    if (succeeded) {
        succeeded->Executed.Subscribe(
            [&manager](LevelSucceedPopup&, std::shared_ptr<Reward> reward) { manager.LevelSucceedPopup_Executed(reward); },
            manager);
        succeeded->showChapterRewards = [](const LevelSucceedPopup::RewardList& rewards, const std::string& title) {
            PurchaseCompletedPopup* summary = PopupService::GetPurchasePopup(rewards, title);
            // Without a purchase popup the summary is skipped and nothing is queued.
            if (!summary) return;
            QueueCommandExecutor::Add(std::make_shared<PurchasePopupQueueCommand>(summary, 0), 0);
            // The level's run began when the screen faded in; this starts one unless one is running.
            QueueCommandExecutor::Begin();
        };
    }
    if (keepPlaying) {
        keepPlaying->Executed.Subscribe(
            [&manager](KeepPlayingPopup&, bool rewarded) { manager.KeepPlayingPopup_Executed(rewarded); }, manager);
    }

    // The hooks hold a Ref, not the raw pointer, and ask it for the popup at each call, so a
    // missing popup ends in the warning below instead of a null dereference.
    engine::Ref<LevelSucceedPopup> succeededRef(succeeded);
    manager.hooks.openLevelSucceedPopup = [succeededRef](LevelManager& level) {
        LevelSucceedPopup* popup = succeededRef.Get();
        if (!popup) {
            framework::Debugger::LogWarning("LevelManager: the scene has no succeeded popup");
            return;
        }
        // Filled before Show, so the popup has this level's values when it opens. Without a
        // selected date a default DateTime is used.
        popup->_data = {level.levelNo, DifficultyOf(level),
                        SceneParameters::selectedDate.value_or(engine::DateTime()), level.isDailyGame};
        popup->Show(false);
    };
    engine::Ref<KeepPlayingPopup> keepPlayingRef(keepPlaying);
    manager.hooks.openKeepPlayingPopup = [keepPlayingRef](LevelManager& level) {
        KeepPlayingPopup* popup = keepPlayingRef.Get();
        if (!popup) {
            framework::Debugger::LogWarning("LevelManager: the scene has no keep-playing popup");
            return;
        }
        popup->_data = {level.levelNo, DifficultyOf(level), level.keepPlayedCount, level.keepPlayingRewardedUsed,
                        level.isDailyGame};
        popup->Show(false);
    };
}

}  // namespace game
