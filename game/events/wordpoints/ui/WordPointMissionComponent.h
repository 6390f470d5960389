#pragma once

#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIComponent.h"
#include "game/events/ProgressStep.h"

namespace game {

// One step of the word points column: its number, its reward and a check once granted.
class WordPointMissionComponent : public framework::BaseUIComponent {
public:
    // Set by the template.
    engine::Ref<engine::ui::Text> missionTitleText;
    engine::Ref<engine::ui::Image> rewardImage;
    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::ui::Image> claimCheckImage;
    // The title's colour once the step's reward is granted.
    engine::Color completeColor = engine::Color::FromBytes(76, 175, 80);

    // An ended event shows no icon and checks only the granted steps.
    void Initialize(const ProgressStep& step, int state, int missionIndex, bool isEnded);
    void PrepareMissionBackgroundUI(int state);
    const std::optional<ProgressStep>& Step() const { return _step; }

protected:
    void OnDestroy() override;

private:
    engine::Task<> SetIconAsync(std::shared_ptr<Reward> reward, engine::CancellationToken token);
    void CancelIcon();

    std::optional<ProgressStep> _step;
    std::optional<engine::CancellationTokenSource> _iconToken;
};

}  // namespace game
