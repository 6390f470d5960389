#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticleEmitter.h"
#include "framework/zui/UIElement.h"
#include "game/boosters/BoosterButton.h"

namespace game {

// The Magnifier: points earned by winning levels fill its bar; when full, a rewarded ad pays for
// showing one group's topic, and the points drop to 0. There is nothing to buy.
class MagnifierBoosterButton : public BoosterButton {
public:
    // Set by the scene; any may be empty.
    // Filled by points / "magnifier_required_points".
    engine::Ref<engine::ui::Image> loadBar;
    // Explains how points are earned; hidden at the first touch.
    engine::Ref<framework::zui::UIElement> infoText;
    // Shown while the points are full.
    engine::Ref<engine::GameObject> rewardedReadyIcon;
    // Plays while the points are full.
    engine::Ref<engine::ui::UiParticleEmitter> shine;
    // The magnifier that flies to the revealed group.
    engine::Prefab magnifierPrefab;
    // Set by the level controller: whether a group can be revealed now. Asked before the ad, so
    // no ad is shown for nothing; unset means yes.
    std::function<bool()> canApply;

    // Also shows the player's points, which have no counter of their own.
    void Initialize(Callback callback, int levelNo) override;
    // Flies a magnifier from the button to the target; ends when the flight does.
    engine::Task<> PlayActivationAnimation(engine::RectTransform& target);

protected:
    void Update() override;
    void HandleResult(std::optional<Result> result, const std::shared_ptr<Consumer>& consumer) override;
    bool HandleInactiveConsumer(const std::shared_ptr<Consumer>& consumer) override;
    void HandleActiveComponents(bool isActive) override;
    void OnValueChange(Collector& collector) override;

private:
    // Points over "magnifier_required_points"; 0 when the key is missing.
    float Fill() const;
    // The bar, the ready icon and the shine from the player's points.
    void ShowPoints();

    std::shared_ptr<Consumer> _ad;
    mutable bool _requiredMissingLogged = false;
};

}  // namespace game
