/*
 * Draws one day of the calendar and handles its selection. SetDay fills the cell, a tap selects it
 * and raises Selected, and the owner must call DeSelectDay on the cell selected before. The text
 * colour follows from selection, date and theme.
 */
#include "game/daily/CalendarDay.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/util/WallClock.h"
#include "game/daily/DailyColors.h"
#include "game/player/User.h"
#include "game/theme/ThemeManager.h"

namespace game {
namespace {

constexpr double FadeSeconds = 0.3;

}  // namespace

bool CalendarDay::IsFuture() const {
    // Compares whole dates, so today is not future at any hour.
    return _day.Date() > engine::WallClock::Now().Date();
}

engine::Color CalendarDay::TextColor(ThemeMode mode) const {
    // Selection comes first, so a future day picked by a tester is white too.
    if (_selected) return engine::Color::White();
    return IsFuture() ? daily_colors::Future.In(mode) : daily_colors::Day.In(mode);
}

void CalendarDay::SetDay(engine::DateTime date, DailyChallengeData record) {
    _day = date;
    if (checkIcon) checkIcon->SetActive(record.State == DailyChallengeState::Completed);
    if (dayText) {
        dayText->SetText(std::to_string(date.Day()));
        dayText->SetColor(TextColor(ThemeManager::Current()));
    }
}

void CalendarDay::SelectDay() {
    if (!User::IsTester() && IsFuture()) return;
    _selected = true;
    if (bg) engine::tween::ColorTo(*bg, daily_colors::Selected.In(ThemeManager::Current()), FadeSeconds);
    if (dayText) dayText->SetColor(engine::Color::White());
    // Raised last, so listeners find the cell already selected.
    Selected.Raise(*this);
}

void CalendarDay::DeSelectDay() {
    _selected = false;
    if (bg) engine::tween::ColorTo(*bg, engine::Color::Clear(), FadeSeconds);
    if (dayText) dayText->SetColor(TextColor(ThemeManager::Current()));
}

void CalendarDay::ApplyTheme(ThemeMode mode) {
    if (dayText) dayText->SetColor(TextColor(mode));
    // Set at once, without the fade; an unselected background is clear in both themes and needs no
    // change.
    if (bg && _selected) bg->SetColor(daily_colors::Selected.In(mode));
}

}  // namespace game
