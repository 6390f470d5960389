#pragma once

#include <nlohmann/json.hpp>

namespace engine::json {

// The document model under the typed layer. Ordered, so a written object keeps its members in
// declaration order and a parsed one keeps the order of the text (a repeated name included; the
// typed reader takes the last).
using Value = nlohmann::ordered_json;

// The two ways of writing a typed value.
enum class Style {
    Default,  // declaration order, nulls written, a double always reads back as a double ("3.0")
    // Nulls omitted. A double that, rounded to 10 decimals (ties to even), equals its truncation is
    // written as that int32 if it fits: 3.00000000004 gives 3, 2.99999999999 stays. Floats untouched.
    Cache,
};

}  // namespace engine::json
