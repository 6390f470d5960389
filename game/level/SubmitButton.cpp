/*
 * Repaints the submit button for its usable and unusable states, and answers a press it cannot
 * accept with a shake instead of a click.
 */
#include "game/level/SubmitButton.h"

#include "engine/tween/Tweens.h"
#include "game/theme/ThemeManager.h"

namespace game {

void SubmitButton::SetInteractable(bool value) {
    UIButton::SetInteractable(value);
    if (!background) return;
    background->light = value ? onLight : offLight;
    background->dark = value ? onDark : offDark;
    background->ApplyTheme(ThemeManager::Current());
}

void SubmitButton::OnButtonClick() {
    if (Enabled() && Interactable()) {
        UIButton::OnButtonClick();
        return;
    }
    // Finishing a running shake first keeps quick repeated presses from starting the next one at a
    // displaced position.
    _shake.Complete();
    auto& rect = GetRectTransform();
    _shake = engine::tween::ShakePosition(rect, ShakeSeconds, 10, 25, 90, false, true);
    _shake.OnComplete([&rect] { rect.SetLocalRotation(0); });
}

}  // namespace game
