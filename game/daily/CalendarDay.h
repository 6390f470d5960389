#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "game/daily/DailyChallengeData.h"
#include "game/theme/ThemedComponent.h"

namespace game {

// One day cell of the calendar: its number, a tick once won, and the selection background.
class CalendarDay : public ThemedComponent {
public:
    engine::Event<CalendarDay&> Selected;

    // Set by the template.
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::Text> dayText;
    engine::Ref<engine::GameObject> checkIcon;

    // Keeps the date; the tick when the record is won; a date after today is drawn faded.
    void SetDay(engine::DateTime date, DailyChallengeData record);
    // Bound to the cell's tap. A player cannot select a day still to come.
    void SelectDay();
    void DeSelectDay();

    engine::DateTime Date() const { return _day; }
    bool IsSelected() const { return _selected; }
    bool IsFuture() const;
    void ApplyTheme(ThemeMode mode) override;

private:
    engine::Color TextColor(ThemeMode mode) const;

    engine::DateTime _day;
    bool _selected = false;
};

}  // namespace game
