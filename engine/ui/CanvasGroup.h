#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

// Fades and gates a subtree: alpha multiplies down nested groups; a group that is not
// interactable disables the selectables below it; one that does not block raycasts lets hits
// through to whatever is underneath. ignoreParentGroups starts a fresh chain here.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // The groups from this object up (nearest first, stopping after an ignoreParentGroups one),
    // read live: the effective alpha and gates of anything on this object.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine::ui
