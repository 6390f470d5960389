/*
 * Drives one word tile from its entry animation to its lock. State setters record a flag and then
 * repaint through two separate paths: Paint handles the background and text colours, PaintMarks
 * the outline and the hint. Theme changes go to the first path, group colour changes to the
 * second. Taps are passed to the callback given to Initialize, and the tile does not change its
 * own selection on a tap.
 */
#include "game/level/Word.h"

#include "engine/i18n/Culture.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/util/Randomness.h"
#include "framework/services/VibrationService.h"
#include "game/level/Board.h"

namespace game {

using engine::Color;

void Word::Awake() {
    ThemedComponent::Awake();
    if (_outline) _outline->GetGameObject().SetActive(false);
    if (_image) _image->SetColor(color);
    _wordWSpacing = Board::WordWSpacing();
    _wordHSpacing = Board::WordHSpacing();
}

void Word::Initialize(TapCallback selected, float width, float height, std::shared_ptr<LevelData> group,
                      const BoardWord& boardWord, int column, int row) {
    _selected = std::move(selected);
    auto& rect = GetRectTransform();
    rect.SetLocalScale({0, 0, 1});
    // A random wait of roughly 0.05 to 0.25 s keeps the tiles from all popping in together.
    const double delay = engine::Randomness::Range(5, 25) / 100.0;
    engine::tween::Scale(rect, 1, 0.4).SetDelay(delay);
    _width = width;
    _height = height;
    // Anchored to the parent's top-left corner, which is the origin GetPositionWithParameters
    // counts from.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, height});
    Follow(std::move(group));
    word = boardWord.text;
    groupIndex = boardWord.group;
    wordIndex = boardWord.index;
    if (_txt) {
        // Group words are remote text: shown as written, never as markup.
        _txt->SetRichTextEnabled(false);
        _txt->SetText(engine::i18n::Culture::ToUpperInvariant(word));
    }
    SetPosition(column, row, false);
}

void Word::Follow(std::shared_ptr<LevelData> group) {
    // Leaves the former group first; otherwise its colour changes would go on repainting this
    // tile.
    if (levelData && _colorToken) levelData->ColorChanged.Unsubscribe(_colorToken);
    _colorToken = 0;
    levelData = std::move(group);
    if (levelData)
        _colorToken = levelData->ColorChanged.Subscribe([this](LevelData&, Color) { PaintMarks(); }, *this);
    PaintMarks();
}

void Word::SetPosition(int column, int row, bool animated) {
    IsOnScreen = row >= 0;
    const engine::Vector2 target = GetPositionWithParameters(column, row);
    auto& rect = GetRectTransform();
    // A move still running would pull the tile away from its new cell.
    _move.Kill();
    if (animated) {
        _move = engine::tween::AnchoredMove(rect, target, MoveDuration);
        // Lower rows start first: row 3 waits (7 - 3) * 0.05 = 0.2 s, row 0 waits 0.35 s.
        _move.SetEase(engine::tween::Ease::InQuad).SetDelay(MoveDelay(row));
    } else {
        rect.SetAnchoredPosition(target);
    }
    x = column;
    y = row;
}

engine::Vector2 Word::GetPositionWithParameters(int column, int row) const {
    const float c = static_cast<float>(column);
    const float r = static_cast<float>(row);
    // With 90 by 90 tiles and spacings of 15, column 1 and row 2 give x = 90 + 45 + 15 = 150 and y
    // = -(180 + 45 + 30) = -255; y is negative because rows run downwards.
    return {_width * c + _width / 2 + _wordWSpacing * c, -(_height * r + _height / 2 + _wordHSpacing * r)};
}

void Word::SetSelected(bool value, bool animated) {
    _isSelected = value;
    Paint(animated);
}

void Word::Matched() {
    SetLocked(true);
    // Only the flag is cleared, with no repaint, so the tile keeps its current colours until the
    // next Paint. Rewards come last, when the tile is already locked and unselected.
    _isSelected = false;
    if (rewardsManager) rewardsManager->Execute();
}

void Word::SetLocked(bool value) {
    IsLocked = value;
}

void Word::Hide(bool value) {
    SetAlpha(value ? 0.0f : 1.0f);
    SetBlocksRaycasts(!value);
}

void Word::ShowError() {
    _showingError = true;
    ShowOutline(Color{1, 0, 0, 1});
    engine::tween::DelayedCall(
        ErrorSeconds,
        [self = engine::Ref<Word>(this)] {
            // The tile may have been destroyed during the wait. If not, PaintMarks brings back
            // whatever outline the other flags call for.
            if (!self) return;
            self->_showingError = false;
            self->PaintMarks();
        },
        true);
}

void Word::SetHasConnection(bool value) {
    if (_hasConnection == value) return;
    _hasConnection = value;
    PaintMarks();
    // In the dark theme a connected tile uses the selected text colour, so the text needs
    // repainting as well as the outline.
    if (value) Paint(false);
}

void Word::SetHasHint(bool value) {
    if (_hasHint == value) return;
    _hasHint = value;
    PaintMarks();
}

Color Word::BackgroundColor() const {
    if (_dark) return _isSelected ? darkSelectedColor : darkColor;
    return _isSelected ? selectedColor : color;
}

Color Word::TextColor() const {
    if (_dark) return _isSelected || _hasConnection ? darkSelectedTextColor : darkDefaultTextColor;
    return _isSelected ? selectedTextColor : defaultTextColor;
}

void Word::ApplyTheme(ThemeMode mode) {
    _dark = mode == ThemeMode::Dark;
    Paint(false);
}

void Word::OnDisable() {
    ThemedComponent::OnDisable();
    // A disabled tile goes back to the light colours until ApplyTheme sets the flag again.
    _dark = false;
    Paint(false);
}

void Word::OnDestroy() {
    // The group is shared and can outlive the tile, so the subscription must not stay behind.
    if (levelData && _colorToken) levelData->ColorChanged.Unsubscribe(_colorToken);
    _colorToken = 0;
    ThemedComponent::OnDestroy();
}

void Word::Paint(bool animated) {
    if (_image) {
        // Stops an earlier fade, which would otherwise keep overwriting the colour set here.
        engine::tween::Kill(*_image);
        if (animated)
            engine::tween::ColorTo(*_image, BackgroundColor(), ColorDuration);
        else
            _image->SetColor(BackgroundColor());
    }
    if (_txt) {
        engine::tween::Kill(*_txt);
        if (animated)
            engine::tween::ColorTo(*_txt, TextColor(), ColorDuration);
        else
            _txt->SetColor(TextColor());
    }
}

void Word::ShowOutline(Color tint) {
    if (!_outline) return;
    auto& rect = _outline->Transform();
    rect.Stretch();
    rect.SetOffsetMin({-OutlineMargin, -OutlineMargin});
    rect.SetOffsetMax({OutlineMargin, OutlineMargin});
    _outline->SetColor(tint);
    _outline->GetGameObject().SetActive(true);
}

void Word::PaintMarks() {
    const Color group = levelData ? levelData->color : Color{};
    // An error outranks a connection: a connected tile in error shows red, then returns to its
    // group's colour once the error flag clears.
    if (_showingError) {
        ShowOutline(Color{1, 0, 0, 1});
    } else if (_hasConnection) {
        ShowOutline(group);
    } else if (_outline) {
        _outline->GetGameObject().SetActive(false);
    }
    if (_hintContainer) _hintContainer->SetActive(_hasHint);
    if (_hint) _hint->SetColor(group);
}

void Word::OnPointerDown(engine::input::PointerEventData&) {
    framework::VibrationService::Current().Selection();
    // A locked tile still vibrates under the finger but neither shrinks nor reports the tap.
    if (IsLocked) return;
    engine::tween::Scale(GetRectTransform(), 0.8f, 0.2);
    if (_selected) _selected(*this);
}

void Word::OnPointerExit(engine::input::PointerEventData&) {
    // Restores the size when the pointer slides off, so the tile does not stay at 0.8.
    if (!IsLocked) engine::tween::Scale(GetRectTransform(), 1, 0.2);
}

void Word::OnPointerUp(engine::input::PointerEventData&) {
    if (!IsLocked) engine::tween::Scale(GetRectTransform(), 1, 0.2);
}

}  // namespace game
