/*
 * Reads and paints one level circle, where the hard look wins over the current look and that over
 * the plain one. The setters paint only when given true; ApplyTheme applies the whole order again
 * and is what brings the plain colours back.
 */
#include "game/menu/LevelButton.h"

#include "engine/render/HtmlColor.h"

namespace game {

engine::Color LevelButton::TextColor() const {
    return text ? text->GetColor() : engine::Color::Clear();
}

void LevelButton::SetTextColor(engine::Color color) {
    if (text) text->SetColor(color);
}

engine::Color LevelButton::BackgroundColor() const {
    return image ? image->GetColor() : engine::Color::Clear();
}

void LevelButton::SetBackgroundColor(engine::Color color) {
    if (image) image->SetColor(color);
}

std::string LevelButton::Text() const {
    return text ? text->GetText() : std::string();
}

void LevelButton::SetText(std::string value) {
    if (text) text->SetText(std::move(value));
}

bool LevelButton::IsHard() const {
    // The marker's active flag is the only record of hardness, so a button without a marker never
    // counts as hard.
    return hard && hard->ActiveSelf();
}

void LevelButton::SetIsHard(bool value) {
    if (hard) hard->SetActive(value);
    if (value) PaintHard();
}

void LevelButton::SetIsCurrent(bool value) {
    _isCurrent = value;
    if (value && !IsHard()) PaintCurrent();
}

void LevelButton::ApplyTheme(ThemeMode mode) {
    if (IsHard()) {
        PaintHard();
    } else if (_isCurrent) {
        PaintCurrent();
    } else {
        const bool dark = mode == ThemeMode::Dark;
        SetBackgroundColor(dark ? plainDark : plainLight);
        SetTextColor(dark ? plainTextDark : plainTextLight);
    }
}

void LevelButton::PaintHard() {
    if (image) {
        if (light) image->SetSprite(light);
        // The parse result is used unchecked, so HardColor must stay a valid colour string; the
        // same holds for CurrentColor.
        image->SetColor(*engine::render::HtmlColor::Parse(HardColor));
    }
    SetTextColor(engine::Color::White());
}

void LevelButton::PaintCurrent() {
    SetBackgroundColor(*engine::render::HtmlColor::Parse(CurrentColor));
    SetTextColor(engine::Color::White());
}

}  // namespace game
