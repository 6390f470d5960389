/*
 * Rebuilds the column for a streak and a number of wins, then reveals it. _Initilalize creates the
 * lanterns hidden and sets their spacing at once, while the area's height follows a frame later;
 * ShowObjects must then run for them to be seen. StageChange joins these steps, first moving the
 * old containers out of the area, since a rebuild destroys whatever is still in it.
 */
#include "game/events/streak/ui/LevelStreakObjectsComponent.h"

#include <algorithm>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/tasks/DestroyToken.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/events/streak/LevelStreakEvent.h"
#include "game/events/streak/LevelStreakEventData.h"
#include "game/events/streak/ui/LevelStreakObjectComponent.h"

namespace game {

void LevelStreakObjectsComponent::Initialize(const LevelStreakEvent& levelStreakEvent) {
    const auto data = levelStreakEvent.StreakData();
    _Initilalize(data ? data->StepProgress() : 0, levelStreakEvent.GetCurrentStageStepCount());
}

void LevelStreakObjectsComponent::_Initilalize(int currentStep, int totalStep) {
    // Only starts here: its work waits for the next frame, by which time the lanterns below exist.
    engine::Forget(SetLanternArea(totalStep).BindTo(*this), "LevelStreak.SetLanternArea");
    InstantiateStepObjects(currentStep, totalStep);
    SetSpacing(totalStep);
}

void LevelStreakObjectsComponent::InstantiateStepObjects(int currentStep, int totalStep) {
    // These lists hold plain pointers into the area, so they are emptied before the objects are
    // destroyed.
    _lanterns.clear();
    _containers.clear();
    engine::RectTransform* area = lanternArea.Get();
    if (!area) return;
    engine::GameObject& areaObject = area->GetGameObject();
    std::vector<engine::GameObject*> old;
    for (std::size_t i = 0; i < areaObject.ChildCount(); ++i) old.push_back(areaObject.Child(i));
    for (engine::GameObject* child : old) engine::DestroyImmediate(child);
    // Steps count from 1. With a streak of 2 out of 4, steps 1 and 2 are lit, 2 is marked, and 3
    // and 4 are unlit; a streak of 0 marks none.
    for (int step = 1; step <= totalStep; ++step) InstantiateStepObject(step, currentStep >= step, currentStep == step);
}

// Relies on the caller having checked lanternArea.
void LevelStreakObjectsComponent::InstantiateStepObject(int step, bool isActive, bool isCurrent) {
    const engine::Prefab* container = engine::Resources::LoadPrefab(containerTemplate);
    const engine::Prefab* lantern = engine::Resources::LoadPrefab(lanternTemplate);
    if (!container || !lantern) {
        framework::Debugger::LogWarning("LevelStreakObjectsComponent: no lantern template \"" +
                                        (container ? lanternTemplate : containerTemplate) + "\"");
        return;
    }
    engine::GameObject* holder = engine::Instantiate(*container, &lanternArea->GetGameObject());
    holder->SetActive(true);
    _containers.push_back(holder);
    engine::GameObject* made = engine::Instantiate(*lantern, holder);
    auto* component = made->GetComponent<LevelStreakObjectComponent>();
    if (!component) {
        engine::DestroyImmediate(made);
        return;
    }
    component->Initialize(step, isActive, isCurrent);
    made->SetActive(true);
    _lanterns.push_back(component);
    // Starts invisible but active, so it takes part in the layout until ShowObjects reveals it.
    component->SetShown(false);
    // The step wraps around the pattern. With {0, 2}, step 1 reads index 1 and goes right by 150,
    // and step 2 reads index 0 and goes left by 150. An empty pattern centres each lantern.
    const int value = pattern.empty() ? 1 : pattern[static_cast<std::size_t>(step) % pattern.size()];
    engine::RectTransform& transform = made->Transform();
    transform.SetAnchoredPosition({GetXPosition(value), transform.AnchoredPosition().y});
}

float LevelStreakObjectsComponent::GetXPosition(int patternValue) const {
    if (patternValue == 2) return horizontalOffset;
    if (patternValue == 0) return -horizontalOffset;
    return 0;
}

void LevelStreakObjectsComponent::SetSpacing(int itemCount) {
    if (layoutGroup) layoutGroup->SetSpacing(GetSpacingForIndex(itemCount));
}

float LevelStreakObjectsComponent::GetSpacingForIndex(int itemCount) const {
    const int n = itemCount - _normalItemCount;
    if (n <= 0) return _normalSpacing;
    // Whole division changes the spacing every two lanterns. With the default values, 4 and 5
    // lanterns both give -100, 7 gives 100 - 10 * 1 = 90 and so -90, 9 gives -70, and from 13 on
    // it is 0.
    const int t = n / _reducingThreshold;
    // Packs tighter from four lanterns on, then eases off again as the steps pile up.
    const float x = _negativeSpacingStartValue -
                    (_spaceReducingValue * static_cast<float>(t - 1)) * (_reducingValueMultiplier * static_cast<float>(t));
    // The floor at 0 keeps long columns from being spread apart once x turns negative.
    return 0 - std::max(x, 0.0f);
}

engine::Task<> LevelStreakObjectsComponent::SetLanternArea(int totalStep) {
    // The layout has sized the area by the next frame.
    co_await engine::NextFrame(engine::DestroyToken(*this));
    engine::RectTransform* area = lanternArea.Get();
    if (!area) co_return;
    // Read once, with a zero size meaning not read yet. Reading it again after a short stage would
    // take the reduced height as the original and shrink it further.
    if (_originalSize.x == 0 && _originalSize.y == 0) _originalSize = area->SizeDelta();
    // One lantern takes 0.35 of the original height, two take 0.7, and three or more take all of
    // it.
    const float height =
        totalStep < 3 ? _originalSize.y * (_lanternAreaSizeReduceValue * static_cast<float>(totalStep)) : _originalSize.y;
    for (engine::RectTransform* each : {area, lanternAreaSecond.Get()}) {
        if (each) each->SetSizeDelta({each->SizeDelta().x, height});
    }
}

engine::Task<> LevelStreakObjectsComponent::ShowObjects() {
    // Held weakly: a new stage may replace the lanterns while they appear.
    std::vector<engine::Ref<LevelStreakObjectComponent>> lanterns(_lanterns.begin(), _lanterns.end());
    for (const engine::Ref<LevelStreakObjectComponent>& lantern : lanterns) {
        LevelStreakObjectComponent* shown = lantern.Get();
        if (!shown) continue;
        shown->SetShown(true);
        // The wait follows each lantern shown, the last included, so five take about half a second
        // before the task ends.
        co_await engine::Delay(0.1, engine::DestroyToken(*this));
    }
}

void LevelStreakObjectsComponent::HideAll() {
    engine::GameObject* second = lanternAreaSecond ? &lanternAreaSecond->GetGameObject() : nullptr;
    for (engine::GameObject* container : _containers) {
        // Out of the main area, the old containers survive the rebuild. Without a second area they
        // stay and are destroyed by it.
        if (second) container->SetParent(second, true);
    }
    _containers.clear();
    for (LevelStreakObjectComponent* lantern : _lanterns) lantern->SetShown(false);
}

engine::Task<> LevelStreakObjectsComponent::StageChange(const LevelStreakEvent& levelStreakEvent,
                                                        std::function<void()> onLanternsShowStart) {
    // Must come before Initialize, which clears the lists that HideAll works from.
    HideAll();
    if (onLanternsShowStart) onLanternsShowStart();
    Initialize(levelStreakEvent);
    engine::Task<> show = ShowObjects();
    co_await std::move(show);
}

}  // namespace game
