#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "framework/json/JsonData.h"
#include "framework/json/JsonLists.h"

namespace framework {

// What a document value holds. The order matches JsonValue::Variant.
enum class JsonKind {
    Null,
    Boolean,
    Int32,
    Int64,
    Float,
    Double,
    String,
    Map,   // a plain map, as the reader makes objects
    Data,  // a JsonData put in by code
    List,  // a list of values, as the reader makes arrays
    Int64List,
    FloatList,
    DoubleList,
    Int32List,
    StringList,
    DataList,
};

// The kinds a value holds, in JsonKind's order.
using JsonVariant = std::variant<std::nullptr_t, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 std::shared_ptr<JsonMap>, JsonData, std::shared_ptr<JsonList>,
                                 std::shared_ptr<JsonInt64List>, std::shared_ptr<JsonFloatList>,
                                 std::shared_ptr<JsonDoubleList>, std::shared_ptr<JsonInt32List>,
                                 std::shared_ptr<JsonStringList>, std::shared_ptr<JsonDataList>>;

static_assert(std::variant_size_v<JsonVariant> == static_cast<std::size_t>(JsonKind::DataList) + 1);

// The element type of a shared map or list kind.
template <class T>
concept JsonSharedKind = std::is_constructible_v<JsonVariant, std::shared_ptr<T>>;

// Integer and character kinds that would otherwise convert silently to one of the number kinds.
template <class T>
concept JsonUnkeptInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, std::int32_t> &&
                            !std::same_as<T, std::int64_t> && !std::same_as<T, long long>;

// One value of a free-form document. Maps and lists are shared pointers (never null: a null
// pointer given to a constructor makes a null value), so copying a value shares them.
class JsonValue {
public:
    using Variant = JsonVariant;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : _value(value) {}
    JsonValue(std::int32_t value) : _value(value) {}
    JsonValue(std::int64_t value) : _value(value) {}
    JsonValue(long long value) : _value(static_cast<std::int64_t>(value)) {}
    JsonValue(float value) : _value(value) {}
    JsonValue(double value) : _value(value) {}
    JsonValue(std::string value) : _value(std::move(value)) {}
    JsonValue(std::string_view value) : _value(std::string(value)) {}
    JsonValue(const char* value) : _value(std::string(value)) {}
    JsonValue(JsonData value) : _value(std::move(value)) {}
    template <JsonSharedKind T>
    JsonValue(std::shared_ptr<T> value) {
        if (value) _value = std::move(value);
    }
    // Say which number kind is meant.
    template <JsonUnkeptInteger T>
    JsonValue(T) = delete;

    JsonKind Kind() const { return static_cast<JsonKind>(_value.index()); }
    bool IsNull() const { return _value.index() == 0; }
    // The held value if it is exactly of kind T (for maps and lists, the shared pointer), else null.
    template <class T>
    const T* GetIf() const {
        return std::get_if<T>(&_value);
    }
    const Variant& Value() const { return _value; }

private:
    Variant _value;
};

}  // namespace framework

#include "framework/json/JsonMap.h"
