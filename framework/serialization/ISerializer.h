#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/json/Reader.h"
#include "engine/json/Value.h"
#include "engine/json/Writer.h"

namespace framework {

// The JSON codec of typed objects that the settings cache, and features turning configuration
// into records, go through. Typed values are written in the serializer's writer settings and
// read with the typed layer's rules: names in any case, missing members keep their constructed
// values, unknown ones are ignored, class-bound converters and families apply both ways.
class ISerializer {
public:
    virtual ~ISerializer() = default;

    template <class T>
    std::string Serialize(const T& value) const {
        return WriteText(engine::json::Writer::Write(value, WriteStyle()));
    }
    // None for an empty text and for "null". Malformed text and data that does not fit T throw
    // JsonError.
    template <class T>
    std::optional<T> Deserialize(std::string_view text) const {
        std::optional<engine::json::Value> document = ReadDocument(text);
        if (!document) return std::nullopt;
        T value{};
        engine::json::Reader::Read(*document, value);
        return value;
    }
    // A class chosen at run time from those in TypeRegistry; the pointer points at a `type`.
    // Null for an empty text and for "null".
    std::shared_ptr<void> Deserialize(std::string_view text, std::type_index type) const;

    // How typed values are written; reading never depends on it.
    virtual engine::json::Style WriteStyle() const = 0;
    virtual std::string WriteText(const engine::json::Value& document) const = 0;
    // None for an empty (or all-blank) text and for "null".
    virtual std::optional<engine::json::Value> ReadDocument(std::string_view text) const = 0;
};

}  // namespace framework
