/*
 * Reads typed values out of a shared JSON map. A scalar getter looks its member up through Find
 * and tests the exact kind held, so a wrong kind and a missing member look alike to the caller.
 * Doubles asked for as integers are rounded and range-checked, and a misfit throws with the
 * member's name, while doubles asked for as floats become infinite instead. The list getters for
 * plain element types share ReadList and differ only in their conversion step. The getters leave
 * the map unchanged, but edits made through another handle on it show in later reads.
 */
#include "framework/json/JsonData.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

#include "framework/json/JsonConverter.h"
#include "framework/json/OverflowError.h"

namespace framework {

namespace {

// Round to the nearest integer, ties to even, whatever the floating-point environment says.
double RoundHalfToEven(double value) {
    // 2.5 has floor 2, which is even, and stays 2; 3.5 has floor 3 and goes up to 4; -2.5 has
    // floor -3, whose remainder is -1, and goes up to -2. NaN fails both comparisons and comes
    // back as NaN.
    double floor = std::floor(value);
    double fraction = value - floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) floor += 1.0;
    return floor;
}

// Takes the value as it was before rounding, so the message shows what the document holds.
[[noreturn]] void Overflow(std::string_view name, double value, std::string_view kind) {
    throw OverflowError("JSON member \"" + std::string(name) + "\" holds " + JsonConverter::To(value) +
                        ", which does not fit " + std::string(kind));
}

std::int32_t ToInt32(std::string_view name, double value) {
    double rounded = RoundHalfToEven(value);
    // Written as a negated test so that NaN, which fails both comparisons, is refused too; the
    // cast below is undefined for anything out of range. The rounded number is what counts:
    // 2147483647.4 becomes 2147483647 and passes, while 2147483647.5 ties to the even 2147483648
    // and throws.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) Overflow(name, value, "a 32-bit integer");
    return static_cast<std::int32_t>(rounded);
}

std::int64_t ToInt64(std::string_view name, double value) {
    double rounded = RoundHalfToEven(value);
    // 2^63 itself is the first double past the range.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
        Overflow(name, value, "a 64-bit integer");
    }
    return static_cast<std::int64_t>(rounded);
}

float ToFloat(double value) {
    // Halfway between FLT_MAX and the next power of two: from there on, rounding gives infinity.
    constexpr double InfinityFrom = 0x1.ffffffp127;
    double magnitude = std::fabs(value);
    if (magnitude >= InfinityFrom) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    // Between FLT_MAX and the halfway point the nearest float is still FLT_MAX, but a cast from
    // outside the float range is not guaranteed to give it. NaN fails both tests and reaches the
    // cast.
    if (magnitude > FLT_MAX) return value > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(value);
}

// Steps of the list getters: convert the elements of a list of values, or copy a typed list of
// the getter's own kind (TypedList void: there is none).
template <class Element, class TypedList, class Convert>
std::optional<std::vector<Element>> ReadList(const JsonValue* member, Convert convert) {
    if (!member) return std::nullopt;
    // Elements that convert does not take add nothing, so the result can be shorter than the
    // stored list and positions can shift. An empty list gives an empty vector, not an absent one.
    if (auto list = member->GetIf<std::shared_ptr<JsonList>>()) {
        std::vector<Element> elements;
        elements.reserve((*list)->size());
        for (const JsonValue& element : **list) convert(element, elements);
        return elements;
    }
    // Dropped at compile time for void, because GetIf accepts only kinds that the variant has.
    if constexpr (!std::is_void_v<TypedList>) {
        if (auto typed = member->GetIf<std::shared_ptr<TypedList>>()) {
            return std::vector<Element>((*typed)->begin(), (*typed)->end());
        }
    }
    return std::nullopt;
}

}  // namespace

JsonData::JsonData() : _data(std::make_shared<JsonMap>()) {}

JsonData::JsonData(const JsonMap& data) : _data(std::make_shared<JsonMap>()) {
    for (const auto& [key, value] : data) {
        // Recurses through this constructor, so maps nested directly in maps are copied at every
        // depth. Maps inside a list are not reached, as the list is shared by pointer.
        if (auto nested = value.GetIf<std::shared_ptr<JsonMap>>()) {
            _data->Set(key, JsonData(**nested));
        } else {
            _data->Set(key, value);
        }
    }
}

// A null pointer is replaced by an empty map because the getters dereference _data unchecked.
// JsonEditableData's text constructor relies on this.
JsonData::JsonData(std::shared_ptr<JsonMap> data)
    : _data(data ? std::move(data) : std::make_shared<JsonMap>()) {}

bool JsonData::ContainsKey(std::string_view key) const {
    return _data->ContainsKey(key);
}

std::string JsonData::JSON() const {
    return JsonConverter::To(*this);
}

// The pointer leads into the map's own storage, so use it before the map is changed; the getters
// return copies of what it points to.
const JsonValue* JsonData::Find(std::string_view name) const {
    return _data->Find(name);
}

std::optional<std::string> JsonData::GetString(std::string_view name) const {
    const JsonValue* member = Find(name);
    if (!member) return std::nullopt;
    if (auto text = member->GetIf<std::string>()) return *text;
    return std::nullopt;
}

std::optional<bool> JsonData::GetBoolean(std::string_view name) const {
    const JsonValue* member = Find(name);
    if (!member) return std::nullopt;
    if (auto value = member->GetIf<bool>()) return *value;
    return std::nullopt;
}

std::optional<std::int32_t> JsonData::GetInt(std::string_view name) const {
    const JsonValue* member = Find(name);
    if (!member) return std::nullopt;
    if (auto number = member->GetIf<double>()) return ToInt32(name, *number);
    // An int64 or a float gives no value, even when the number would fit.
    if (auto number = member->GetIf<std::int32_t>()) return *number;
    return std::nullopt;
}

std::optional<std::int64_t> JsonData::GetLong(std::string_view name) const {
    const JsonValue* member = Find(name);
    if (!member) return std::nullopt;
    if (auto number = member->GetIf<double>()) return ToInt64(name, *number);
    if (auto number = member->GetIf<std::int64_t>()) return *number;
    return std::nullopt;
}

std::optional<std::int64_t> JsonData::GetNumber(std::string_view name) const {
    const JsonValue* member = Find(name);
    if (!member) return std::nullopt;
    if (auto number = member->GetIf<double>()) return ToInt64(name, *number);
    // A float widens to double without loss, so rounding and the range check see its exact value.
    if (auto number = member->GetIf<float>()) return ToInt64(name, *number);
    if (auto number = member->GetIf<std::int64_t>()) return *number;
    if (auto number = member->GetIf<std::int32_t>()) return *number;
    return std::nullopt;
}

std::optional<double> JsonData::GetDouble(std::string_view name) const {
    const JsonValue* member = Find(name);
    if (!member) return std::nullopt;
    // A member stored as a float gives no value here, although GetFloat does accept doubles.
    if (auto number = member->GetIf<double>()) return *number;
    return std::nullopt;
}

std::optional<float> JsonData::GetFloat(std::string_view name) const {
    const JsonValue* member = Find(name);
    if (!member) return std::nullopt;
    if (auto number = member->GetIf<double>()) return ToFloat(*number);
    if (auto number = member->GetIf<float>()) return *number;
    return std::nullopt;
}

std::optional<JsonData> JsonData::GetData(std::string_view name) const {
    const JsonValue* member = Find(name);
    if (!member) return std::nullopt;
    if (auto data = member->GetIf<JsonData>()) return *data;
    // Each call makes a fresh copy, so edits to the result do not reach this document, except
    // inside lists, which stay shared.
    if (auto map = member->GetIf<std::shared_ptr<JsonMap>>()) return JsonData(**map);
    return std::nullopt;
}

std::shared_ptr<JsonList> JsonData::GetObjectList(std::string_view name) const {
    const JsonValue* member = Find(name);
    if (!member) return nullptr;
    // The caller gets the stored list, not a copy, so changing its elements changes the document.
    if (auto list = member->GetIf<std::shared_ptr<JsonList>>()) return *list;
    return nullptr;
}

std::optional<std::vector<std::string>> JsonData::GetStringList(std::string_view name) const {
    return ReadList<std::string, JsonStringList>(Find(name), [](const JsonValue& element, auto& out) {
        if (auto text = element.GetIf<std::string>()) out.push_back(*text);
    });
}

std::optional<std::vector<bool>> JsonData::GetBooleanList(std::string_view name) const {
    return ReadList<bool, void>(Find(name), [](const JsonValue& element, auto& out) {
        if (auto value = element.GetIf<bool>()) out.push_back(*value);
    });
}

std::optional<std::vector<double>> JsonData::GetDoubleList(std::string_view name) const {
    return ReadList<double, JsonDoubleList>(Find(name), [](const JsonValue& element, auto& out) {
        if (auto number = element.GetIf<double>()) out.push_back(*number);
    });
}

std::optional<std::vector<float>> JsonData::GetFloatList(std::string_view name) const {
    return ReadList<float, JsonFloatList>(Find(name), [](const JsonValue& element, auto& out) {
        // An element holds one kind, so at most one of these two tests adds to the result.
        if (auto number = element.GetIf<double>()) out.push_back(ToFloat(*number));
        if (auto number = element.GetIf<float>()) out.push_back(*number);
    });
}

std::optional<std::vector<std::int32_t>> JsonData::GetIntList(std::string_view name) const {
    return ReadList<std::int32_t, JsonInt32List>(Find(name), [name](const JsonValue& element, auto& out) {
        // One element out of range throws and no list is returned. The error names the list
        // member, not the element's position. A typed int32 list is copied without passing through
        // here.
        if (auto number = element.GetIf<double>()) out.push_back(ToInt32(name, *number));
        if (auto number = element.GetIf<std::int32_t>()) out.push_back(*number);
    });
}

std::optional<std::vector<std::int64_t>> JsonData::GetLongList(std::string_view name) const {
    return ReadList<std::int64_t, JsonInt64List>(Find(name), [name](const JsonValue& element, auto& out) {
        if (auto number = element.GetIf<double>()) out.push_back(ToInt64(name, *number));
        if (auto number = element.GetIf<std::int64_t>()) out.push_back(*number);
    });
}

std::optional<std::vector<std::optional<JsonData>>> JsonData::GetDataList(std::string_view name,
                                                                          bool ignoreNullValue) const {
    std::shared_ptr<JsonList> list = GetObjectList(name);
    if (!list) return std::nullopt;
    std::vector<std::optional<JsonData>> documents;
    for (const JsonValue& element : *list) {
        // For a list read from [null, {}, 5] the result has two entries, the first without a
        // value; with ignoreNullValue it has just the one for the object. The number is dropped
        // either way.
        if (element.IsNull()) {
            if (!ignoreNullValue) documents.emplace_back(std::nullopt);
        } else if (auto data = element.GetIf<JsonData>()) {
            documents.emplace_back(*data);
        } else if (auto map = element.GetIf<std::shared_ptr<JsonMap>>()) {
            documents.emplace_back(JsonData(**map));
        }
    }
    return documents;
}

std::vector<std::string> JsonData::GetKeysStartsWithGivenValue(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& entry : *_data) {
        // The match is case-sensitive, and an empty prefix matches every name.
        if (entry.first.starts_with(prefix)) keys.push_back(entry.first);
    }
    return keys;
}

}  // namespace framework
