/*
 * Builds the column by cloning the template once per step, and keeps the slider, the drawn line
 * and the scroll position in agreement. The slider's value is the shared state: SetLine writes it
 * and Focus later reads it to choose the row to centre. Initialize replaces the rows and the
 * range, and the other calls work on what it left.
 */
#include "game/events/wordpoints/ui/WordPointMissionsComponent.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace game {

void WordPointMissionsComponent::Initialize(const std::vector<ProgressStep>& steps, const std::vector<int>& states,
                                            const GameEvent::ProgressValue& progress, bool isEnded) {
    ClearItems();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!missionTemplate) break;
        // A short list of states reads as steps still ahead.
        const int state = i < states.size() ? states[i] : -1;
        CreateMission(steps[i], state, static_cast<int>(i), isEnded);
    }
    const int count = static_cast<int>(steps.size());
    if (slider) {
        // The range is set before SetLine, which divides by the slider's maximum.
        slider->SetMin(1);
        slider->SetMax(count);
    }
    // The index counts from zero and the line from one. With 5 steps, index 0 gives 1, and index 5
    // gives 6, clamped to 5. The inner max keeps the upper bound at 1 for an empty list, since
    // std::clamp needs low <= high.
    SetLine(std::clamp(progress.Index + 1, 1, std::max(count, 1)));
}

void WordPointMissionsComponent::CreateMission(const ProgressStep& step, int state, int index, bool isEnded) {
    engine::GameObject* parent = progressParent ? &progressParent->GetGameObject() : &GetGameObject();
    engine::GameObject* made = engine::Instantiate(*missionTemplate, parent);
    auto* row = made ? made->GetComponent<WordPointMissionComponent>() : nullptr;
    if (!row) {
        // A clone without the row component is removed and not added to the items.
        if (made) engine::DestroyImmediate(made);
        return;
    }
    row->Initialize(step, state, index, isEnded);
    made->SetActive(true);
    _items.emplace_back(row);
}

void WordPointMissionsComponent::ClearItems() {
    for (const engine::Ref<WordPointMissionComponent>& item : _items) {
        if (!item) continue;
        // Out of the layout at once; freed at the end of the frame.
        item->GetGameObject().SetActive(false);
        engine::Destroy(&item->GetGameObject());
    }
    _items.clear();
}

void WordPointMissionsComponent::FillProgressBarToGivenIndex(int index) {
    if (slider) SetLine(std::clamp(index, slider->Min(), std::max(slider->Min(), slider->Max())));
    // Focus takes its row from the slider, so the line has to be moved first.
    StartRoutine(Focus({}));
}

void WordPointMissionsComponent::UpdateMissionVisual(int index, int state) {
    if (index < 0 || index >= static_cast<int>(_items.size())) return;
    if (WordPointMissionComponent* row = _items[static_cast<std::size_t>(index)].Get())
        row->PrepareMissionBackgroundUI(state);
}

engine::Routine WordPointMissionsComponent::Focus(std::function<void()> completed) {
    engine::Ref<WordPointMissionsComponent> self(this);
    co_yield nullptr;
    if (!self || self->_items.empty() || !self->focus) co_return;
    const int last = static_cast<int>(self->_items.size()) - 1;
    // Back from the line's count to an item index: value 3 picks item 2. Without a slider the
    // first row is centred.
    const int row = std::clamp((self->slider ? self->slider->Value() : 1) - 1, 0, last);
    WordPointMissionComponent* item = self->_items[static_cast<std::size_t>(row)].Get();
    if (!item) co_return;
    co_yield self->focus->SetScrollNormalize(item->GetGameObject().Transform(), std::move(completed));
}

void WordPointMissionsComponent::SetLine(int value) {
    if (slider) slider->SetValue(value);
    // Value 2 of 5 fills 0.4 of the line; a maximum of 0 fills it whole instead of dividing by
    // zero.
    if (!line || !slider) return;
    // Filled through the current step's row.
    line->SetNormalizedValue(slider->Max() > 0 ? static_cast<float>(value) / static_cast<float>(slider->Max()) : 1.0f);
}

}  // namespace game
