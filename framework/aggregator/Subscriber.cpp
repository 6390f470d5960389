/*
 * Applies changes to the counter by storing the new value first and then passing the signed change
 * to both hooks: Add(5) on 10 stores 15 and reports 5.
 */
#include "framework/aggregator/Subscriber.h"

namespace framework {

void IntValueSubscriber::Add(int value) {
    if (value <= 0) return;
    SetValue(Value() + value);
    OnPublished(value);
    OnValueChanged(value);
}

void IntValueSubscriber::Subtract(int value) {
    if (value <= 0) return;
    SetValue(Value() - value);
    OnPublished(-value);
    OnValueChanged(-value);
}

void IntValueSubscriber::Clear() {
    // Read before SetValue, because the report needs the old amount: clearing 7 reports -7.
    const int old = Value();
    if (old == 0) return;
    SetValue(0);
    OnPublished(-old);
    OnValueChanged(-old);
}

void IntValueSubscriber::Publish(int value) {
    OnPublished(value);
    OnValueChanged(value);
}

}  // namespace framework
