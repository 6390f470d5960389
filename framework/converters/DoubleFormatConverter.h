#pragma once

#include "engine/json/Value.h"
#include "engine/json/Writer.h"

namespace framework {

// Whole doubles in saved JSON as integers: a double that, rounded to 10 decimals (ties to even),
// equals its truncation is written as that int32 (3.0 gives 3, 3.00000000004 gives 3); any other
// double, or one beyond the int32 range, stays a double (2.5, 2.99999999999). The rule is the
// typed layer's saved-entry writer's, so JsonSerializer(Style::Cache) applies it to every double;
// this is the rule on its own, for converters that write doubles themselves. Writing only.
class DoubleFormatConverter {
public:
    static engine::json::Value WriteJson(double value) {
        return engine::json::Writer::Double(value, engine::json::Style::Cache);
    }
};

}  // namespace framework
