#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/ui/UIButton.h"

namespace game {

// One of the page's seven day buttons: selected or not, locked until its day opens, a red count
// of the day's claimable missions or a tick once every one is claimed.
class DailyAchievementsEventDayButton : public framework::BaseUIComponent {
public:
    static constexpr int ALL_MISSIONS_CLAIMED = -1;
    static constexpr float UnselectedAlpha = 0.85f;
    static constexpr const char* UnlockedParticle = "Unlocked";

    // Set by the template.
    std::shared_ptr<engine::render::Sprite> selected;
    std::shared_ptr<engine::render::Sprite> unSelected;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<UIButton> uiButton;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::GameObject> redNotificationImage;
    engine::Ref<engine::ui::Text> claimableMissionAmountText;
    engine::Ref<engine::GameObject> tickImage;

    engine::Event<int> OnDayButtonClick;
    int Index = 0;

    void SetText(const std::string& value);
    void SetSelected(bool isSelected);
    bool IsSelected() const { return _selected; }
    // An open day's button plays the unlock burst one frame later when asked to.
    void SetLocked(bool locked, bool playParticle);
    bool IsLocked() const;
    // A count, 0 for nothing to claim, or ALL_MISSIONS_CLAIMED.
    void SetClaimableMissionAmount(int amount);
    // The ended page's plain buttons: no badge, tick or lock.
    void SetEnded();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Task<> PlayParticleNextFrame(engine::Ref<DailyAchievementsEventDayButton> self);

    bool _selected = false;
    engine::EventToken _click = 0;
};

}  // namespace game
