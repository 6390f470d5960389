/*
 * Shows one granted set in the scene's chest popup and ties the command's progress to that popup's
 * events. OnBegin finds, fills and shows the popup; Unhook drops the subscriptions when the
 * command ends or is destructed.
 */
#include "game/chests/ChestRewardCommand.h"

#include "engine/scene/GameObject.h"
#include "framework/core/Debugger.h"
#include "game/chests/BaseChestReward.h"
#include "game/chests/ChestOpenPopup.h"

namespace game {

ChestRewardCommand::ChestRewardCommand(std::shared_ptr<BaseChestReward> chest,
                                       std::vector<std::shared_ptr<Reward>> contents, int layer)
    : QueueCommand(layer), _reward(std::move(chest)), _contents(std::move(contents)) {}

bool ChestRewardCommand::DependsOn(const engine::Scene& scene) const {
    // The popup is known only between OnBegin and Unhook, so a waiting command depends on no
    // scene.
    const ChestOpenPopup* popup = _popup.Get();
    return popup && popup->GetGameObject().GetScene() == &scene;
}

void ChestRewardCommand::OnBegin() {
    ChestOpenPopup* popup = _reward ? _reward->GetPopup() : nullptr;
    if (!popup) {
        framework::Debugger::LogWarning("ChestRewardCommand: the scene has no chest popup; the chest " +
                                 (_reward ? _reward->GetUniqueKey() : std::string("(none)")) +
                                 " stays granted unopened");
        End();
        return;
    }
    _popup = engine::Ref<ChestOpenPopup>(popup);
    popup->Initialize(*_reward, _contents);
    // Held weakly so that the popup's events do not keep the command alive. Both handlers are
    // subscribed before Show, so an event raised during it is not missed.
    const std::weak_ptr<QueueCommand> weak = weak_from_this();
    _continued = popup->Continued.Subscribe([weak](BaseChestOpenPopup&) {
        if (auto command = weak.lock(); command && command->IsActive()) command->End();
    });
    _showCompleted = popup->ShowCompleted().Subscribe([weak](IPopup&) {
        if (auto command = weak.lock(); command && command->IsActive()) command->Activate();
    });
    // Showing a shown popup raises no ShowCompleted.
    const bool shown = popup->Visible();
    popup->Show(false);
    if (shown) Activate();
}

void ChestRewardCommand::Unhook() {
    // Clearing the Ref makes a second call, from destruction after the end, do nothing.
    if (ChestOpenPopup* popup = _popup.Get()) {
        popup->Continued.Unsubscribe(_continued);
        popup->ShowCompleted().Unsubscribe(_showCompleted);
    }
    _continued = _showCompleted = 0;
    _popup.Reset();
}

}  // namespace game
