#pragma once

#include <optional>

#include "engine/tasks/CancellationTokenSource.h"
#include "engine/ui/Image.h"
#include "framework/zui/UIElementsGroup.h"
#include "game/chests/BaseChestOpenPopup.h"

namespace game {

// The scene's chest popup: the chest picture with its shine; opening plays the chest's animation
// group, whose end shows the contents and, a second later, Continue. One per scene, reused for
// every chest.
class ChestOpenPopup : public BaseChestOpenPopup {
public:
    // Set by the scene.
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<framework::zui::UIElementsGroup> chestAnimation;
    engine::Ref<engine::GameObject> shine;

    // Closed, with the empty picture until the chest's own arrives.
    void Initialize(BaseChestReward& chest, const std::vector<std::shared_ptr<Reward>>& contents) override;
    // The animation group has finished showing.
    void OnAnimationDone();

protected:
    void Awake() override;
    void StartAnimation() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void CancelLoad();

    std::optional<engine::CancellationTokenSource> _token;
};

}  // namespace game
