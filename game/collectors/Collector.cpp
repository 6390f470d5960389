/*
 * Both setters write through the optional counter text and then raise the change event, even when
 * no counter is set.
 */
#include "game/collectors/Collector.h"

namespace game {

void Collector::SetValue(int amount, bool animated) {
    if (counter) counter->SetValue(amount, animated);
    OnValueChanged();
}

void Collector::AddValue(int amount, bool animated) {
    if (counter) counter->SetValue(Amount() + amount, animated);
    OnValueChanged();
}

void Collector::OnValueChanged() {
    ValueChanged.Raise(*this);
}

}  // namespace game
