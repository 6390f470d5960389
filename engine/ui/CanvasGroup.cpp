/*
 * Combines the groups above an object by walking its ancestors at each query, so nothing has to be
 * updated when a gate flips. Alpha changes ask for a repaint only, while enabling, disabling and
 * ignoring parents mark the UI system as changed.
 */
#include "engine/ui/CanvasGroup.h"

#include <functional>

#include "engine/core/Math.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Visits the enabled groups that apply to an object, nearest first; false from visit stops.
void ForEachGroup(const GameObject& object, const std::function<bool(const CanvasGroup&)>& visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            // The group is visited before its flag is read, so one that ignores its parents still
            // counts itself.
            if (!visit(*group) || group->IgnoreParentGroups()) return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha = Clamp01(alpha);
    if (alpha == _alpha) return;
    _alpha = alpha;
    if (auto* ui = Engine::Current().FindSystem<UiSystem>()) ui->MarkRepaint();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    _ignoreParentGroups = value;
    UiSystem::Current().MarkChanged();
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool result = true;
    // The assignment is also the return value: the first false ends the walk and becomes the
    // result.
    ForEachGroup(object, [&](const CanvasGroup& g) { return result = g.Interactable(); });
    return result;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return result = g.BlocksRaycasts(); });
    return result;
}

void CanvasGroup::OnEnable() {
    UiSystem::Current().MarkChanged();
}
void CanvasGroup::OnDisable() {
    UiSystem::Current().MarkChanged();
}

}  // namespace engine::ui
