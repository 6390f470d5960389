#pragma once

#include <nlohmann/json.hpp>

namespace engine::json {

// The document model under the typed layer. Ordered, so a written object keeps its members in
// declaration order and a parsed one keeps the order of the text.
using Value = nlohmann::ordered_json;

// The two ways of writing a typed value.
enum class Style {
    Default,  // declaration order, nulls written, a double always reads back as a double ("3.0")
    Cache,    // nulls omitted; a double within 1e-10 of a whole int32 is written as that int
};

}  // namespace engine::json
