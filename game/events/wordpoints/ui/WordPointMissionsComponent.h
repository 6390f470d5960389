#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/layout/ScrollFocusComponent.h"
#include "framework/ui/BaseUIComponent.h"
#include "framework/ui/SliderData.h"
#include "game/events/GameEvent.h"
#include "game/events/ProgressStep.h"
#include "game/events/wordpoints/ui/WordPointMissionComponent.h"

namespace game {

// The word points steps as a column of rows with a vertical line that fills up to the current step.
class WordPointMissionsComponent : public framework::BaseUIComponent {
public:
    // Set by the template; without a row template the column stays empty.
    std::optional<engine::Prefab> missionTemplate;
    engine::Ref<engine::RectTransform> progressParent;
    // The line's steps, 1 .. step count; `line` draws them when set.
    engine::Ref<framework::SliderData> slider;
    engine::Ref<engine::ui::Slider> line;
    engine::Ref<framework::ScrollFocusComponent> focus;

    void Initialize(const std::vector<ProgressStep>& steps, const std::vector<int>& states,
                    const GameEvent::ProgressValue& progress, bool isEnded);
    void ClearItems();
    // The line up to the given row (1-based, clamped), then the row centred.
    void FillProgressBarToGivenIndex(int index);
    void UpdateMissionVisual(int index, int state);
    // A frame later, centres the row the line ends at.
    engine::Routine Focus(std::function<void()> completed);
    const std::vector<engine::Ref<WordPointMissionComponent>>& Items() const { return _items; }

private:
    void CreateMission(const ProgressStep& step, int state, int index, bool isEnded);
    void SetLine(int value);

    std::vector<engine::Ref<WordPointMissionComponent>> _items;
};

}  // namespace game
