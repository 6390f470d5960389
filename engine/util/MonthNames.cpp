/*
 * Builds the English month table on first use and gives every caller that same instance.
 */
#include "engine/util/MonthNames.h"

namespace engine {

const MonthNames& MonthNames::Invariant() {
    static const MonthNames invariant({"January", "February", "March", "April", "May", "June", "July",
                                       "August", "September", "October", "November", "December"});
    return invariant;
}

}  // namespace engine
