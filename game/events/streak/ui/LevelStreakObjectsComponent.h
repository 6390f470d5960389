#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/BaseUIComponent.h"

namespace game {

class LevelStreakEvent;
class LevelStreakObjectComponent;

// The column of lanterns, one per win the stage needs, zig-zagging left and right and packed
// tighter the more there are. A stage change moves the old lanterns to a second area to fade.
class LevelStreakObjectsComponent : public framework::BaseUIComponent {
public:
    // Set by the template.
    std::string lanternTemplate;
    std::string containerTemplate;
    engine::Ref<engine::ui::VerticalLayoutGroup> layoutGroup;
    engine::Ref<engine::RectTransform> lanternArea;
    engine::Ref<engine::RectTransform> lanternAreaSecond;
    // Per step: 2 puts the lantern right by horizontalOffset, 0 left, anything else centred.
    std::vector<int> pattern{0, 2};
    float horizontalOffset = 150;

    // The current stage of the event: its streak over its wins needed.
    void Initialize(const LevelStreakEvent& levelStreakEvent);
    void _Initilalize(int currentStep, int totalStep);
    float GetSpacingForIndex(int itemCount) const;
    float GetXPosition(int patternValue) const;
    // Each lantern appears in turn, 0.1 s apart.
    engine::Task<> ShowObjects();
    void HideAll();
    // The old lanterns go, then the new stage's appear.
    engine::Task<> StageChange(const LevelStreakEvent& levelStreakEvent, std::function<void()> onLanternsShowStart);

    const std::vector<LevelStreakObjectComponent*>& Lanterns() const { return _lanterns; }
    engine::Vector2 OriginalSize() const { return _originalSize; }

private:
    engine::Task<> SetLanternArea(int totalStep);
    void InstantiateStepObjects(int currentStep, int totalStep);
    void InstantiateStepObject(int step, bool isActive, bool isCurrent);
    void SetSpacing(int itemCount);

    std::vector<LevelStreakObjectComponent*> _lanterns;
    std::vector<engine::GameObject*> _containers;
    float _normalSpacing = 0;
    float _negativeSpacingStartValue = 100;
    float _spaceReducingValue = 10;
    float _reducingValueMultiplier = 0.5f;
    int _normalItemCount = 3;
    int _reducingThreshold = 2;
    float _lanternAreaSizeReduceValue = 0.35f;
    engine::Vector2 _originalSize{0, 0};
};

}  // namespace game
