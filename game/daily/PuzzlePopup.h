#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/popups/BasePopup.h"

namespace game {

class PuzzleComponent;

// Enlarges one month picture: the picture itself moves from its place to the screen's centre at
// the canvas's full width (its full height when that is too tall, as on a landscape screen), drawn
// above the popup, and Continue takes it back and then hides the popup. Any other hide puts the
// picture back at once.
class PuzzlePopup : public BasePopup {
public:
    static constexpr int PictureSortingOrder = 103;

    engine::Event<PuzzlePopup&> Continue;

    // Set by the scene.
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<UIButton> continueButton;
    engine::Ref<engine::RectTransform> mainCanvas;
    float duration = 0.2f;
    engine::tween::Ease ease = engine::tween::Ease::InOutBounce;

    // Remembers the picture's place and size; the title is the picture's.
    void Initialize(PuzzleComponent& puzzle);
    PuzzleComponent* Puzzle() const { return _puzzle.Get(); }
    void OnContinueClick();

protected:
    void Awake() override;
    void OnShow() override;
    void OnPopupHideStarted() override;

private:
    void Restore();
    void KillTweens();

    engine::Ref<PuzzleComponent> _puzzle;
    engine::Ref<engine::RectTransform> _target;
    engine::Vector3 _originalPosition;
    engine::Vector2 _originalSize;
    engine::Vector2 _originalAnchorMin;
    engine::Vector2 _originalAnchorMax;
    engine::Vector2 _originalOffsetMin;
    engine::Vector2 _originalOffsetMax;
    engine::tween::TweenHandle _move;
    engine::tween::TweenHandle _size;
    bool _enlarged = false;
    bool _returning = false;
};

}  // namespace game
