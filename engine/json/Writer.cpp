#include "engine/json/Writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/util/Rounding.h"

namespace engine::json {
namespace {

Value NonFinite(double value) {
    Log::Warning("JSON: the non-finite number " + std::to_string(value) + " was written as null");
    return Value(nullptr);
}

}  // namespace

Value Writer::Double(double value, Style style) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (style == Style::Cache) {
        double rounded = Rounding::HalfEven(value, 10);
        double truncated = std::trunc(value);
        if (rounded == truncated && truncated >= std::numeric_limits<std::int32_t>::min() &&
            truncated <= std::numeric_limits<std::int32_t>::max()) {
            return Value(static_cast<std::int32_t>(truncated));
        }
    }
    return Value(value);
}

Value Writer::Float(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // The float's shortest digits, held as the double they spell: the writer prints a double's
    // shortest digits, and a decimal of nine digits or fewer comes back from a double unchanged.
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    double spelled = 0;
    std::from_chars(digits, end, spelled);
    return Value(spelled);
}

void Writer::Append(Value& object, std::string_view name, Value member) {
    auto& members = static_cast<Value::object_t::Container&>(object.get_ref<Value::object_t&>());
    members.emplace_back(std::string(name), std::move(member));
}

}  // namespace engine::json
