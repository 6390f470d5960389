/*
 * Borrows a picture that lives elsewhere, grows it and gives it back. Initialize has to come
 * before the popup is shown, because OnShow animates from the place it records. Continue animates
 * back and hides at the end, while a hide that starts with the picture still enlarged restores it
 * at once. The enlarged and returning flags decide which of these paths applies.
 */
#include "game/daily/PuzzlePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/daily/PuzzleComponent.h"
#include "game/ui/UIButton.h"

namespace game {

void PuzzlePopup::Awake() {
    BasePopup::Awake();
    if (continueButton) continueButton->Click.Subscribe([this](UIButton&) { OnContinueClick(); }, *this);
}

void PuzzlePopup::Initialize(PuzzleComponent& puzzle) {
    // A picture still enlarged goes back first; otherwise its enlarged layout would be recorded
    // below as the original when the same picture is passed again.
    if (_enlarged) Restore();
    _puzzle = &puzzle;
    engine::RectTransform& rect = puzzle.Transform();
    _target = &rect;
    _originalPosition = rect.Position();
    _originalSize = rect.Size();
    _originalAnchorMin = rect.AnchorMin();
    _originalAnchorMax = rect.AnchorMax();
    _originalOffsetMin = rect.OffsetMin();
    _originalOffsetMax = rect.OffsetMax();
    if (titleText) titleText->SetText(puzzle.Title);
}

void PuzzlePopup::OnShow() {
    BasePopup::OnShow();
    if (!_puzzle || !_target) return;
    KillTweens();
    _returning = false;
    _enlarged = true;
    _puzzle->SetOverrideSorting(true);
    _puzzle->SetSortingOrder(PictureSortingOrder);
    engine::RectTransform& rect = *_target;
    // A fixed size about the centre, so the size can grow on its own.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With both anchors at one point the size delta is the size itself. Size and position are set
    // again because changing the anchors alters what the stored values mean.
    rect.SetSizeDelta(_originalSize);
    rect.SetPosition(_originalPosition);
    const engine::Vector3 centre = mainCanvas ? mainCanvas->Position() : _originalPosition;
    const engine::Vector2 canvas = mainCanvas ? mainCanvas->Size() : _originalSize;
    float width = canvas.x;
    // On a 1080 x 1920 canvas a 300 x 400 picture becomes 1080 x 1440. On 1920 x 1080 the height
    // would be 2560, so the width shrinks to 810 and the height to 1080.
    float height = _originalSize.x > 0 ? width * _originalSize.y / _originalSize.x : width;
    // The canvas's full width, unless that is taller than the screen (a landscape one): then its
    // full height, so the whole picture stays in view with its shape.
    if (height > canvas.y && height > 0) {
        width *= canvas.y / height;
        height = canvas.y;
    }
    _move = engine::tween::Move(rect, centre, duration).SetEase(ease);
    _size = engine::tween::SizeDelta(rect, {width, height}, duration).SetEase(ease);
}

void PuzzlePopup::OnContinueClick() {
    // Nothing is enlarged, or the way back is already running: a second tap then hides without
    // waiting for the animation.
    if (!_target || !_enlarged || _returning) {
        Continue.Raise(*this);
        Hide(false);
        return;
    }
    _returning = true;
    KillTweens();
    _move = engine::tween::Move(*_target, _originalPosition, duration).SetEase(ease);
    engine::Ref<PuzzlePopup> self(this);
    _size = engine::tween::SizeDelta(*_target, _originalSize, duration).SetEase(ease).OnComplete([self] {
        if (!self) return;
        // Restoring before hiding clears the enlarged flag, so the hide that follows finds nothing
        // to put back.
        self->Restore();
        self->Continue.Raise(*self);
        self->Hide(false);
    });
}

void PuzzlePopup::OnPopupHideStarted() {
    BasePopup::OnPopupHideStarted();
    if (_enlarged) {
        KillTweens();
        Restore();
    }
}

void PuzzlePopup::KillTweens() {
    if (_move.IsActive()) _move.Kill();
    if (_size.IsActive()) _size.Kill();
}

// Anchors go first because the offsets are measured from them. Putting back both, and not a size,
// returns the picture to following its parent as it did before.
void PuzzlePopup::Restore() {
    _enlarged = false;
    _returning = false;
    if (_target) {
        engine::RectTransform& rect = *_target;
        rect.SetAnchors(_originalAnchorMin, _originalAnchorMax);
        rect.SetOffsetMin(_originalOffsetMin);
        rect.SetOffsetMax(_originalOffsetMax);
    }
    if (_puzzle) _puzzle->SetOverrideSorting(false);
}

}  // namespace game
