#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/DateTime.h"
#include "framework/json/DateTimeParser.h"

#include "framework/json/IJsonData.h"
#include "framework/json/JsonLists.h"

namespace framework {

// A read-only view of one JSON object with typed getters. A JsonData is a handle: copying it
// shares the map, as passing the document around does. Getters give no value when the member is
// missing, is null or holds a kind the getter does not take; they tell kinds apart exactly, so an
// int32 put in by code is not an int64 to GetLong. Numbers read from text are always doubles.
class JsonData : public IJsonData {
public:
    // The date text pattern of every date stored as text.
    static constexpr std::string_view Format = DateTimeParser::Format;

    // An empty document with a map of its own.
    JsonData();
    // Copies the members into a new map; a member that is a plain map becomes a new JsonData built
    // the same way. Everything else, lists included, is taken over as it is (shared).
    explicit JsonData(const JsonMap& data);
    // Wraps this very map (shared).
    explicit JsonData(std::shared_ptr<JsonMap> data);

    std::shared_ptr<JsonMap> BaseData() const override { return _data; }
    bool ContainsKey(std::string_view key) const;
    // The document as compact JSON text.
    std::string JSON() const;

    std::optional<std::string> GetString(std::string_view name) const;
    std::optional<bool> GetBoolean(std::string_view name) const;
    // A double is rounded to the nearest integer, ties to even; out of range raises OverflowError.
    std::optional<std::int32_t> GetInt(std::string_view name) const;
    // A double is rounded as by GetInt (OverflowError beyond 64 bits); an int32 gives no value.
    std::optional<std::int64_t> GetLong(std::string_view name) const;
    // Doubles and floats rounded as by GetLong; int32 widened.
    std::optional<std::int64_t> GetNumber(std::string_view name) const;
    std::optional<double> GetDouble(std::string_view name) const;
    // A double becomes the nearest float (infinite beyond the float range).
    std::optional<float> GetFloat(std::string_view name) const;
    // A stored JsonData is returned shared; a plain map is copied into a new, detached document.
    std::optional<JsonData> GetData(std::string_view name) const;
    // The stored list of values itself (shared), or null.
    std::shared_ptr<JsonList> GetObjectList(std::string_view name) const;

    // Each list getter converts the elements of a list of values it takes (skipping the rest), or
    // copies a typed list of its own element kind.
    std::optional<std::vector<std::string>> GetStringList(std::string_view name) const;
    std::optional<std::vector<bool>> GetBooleanList(std::string_view name) const;
    std::optional<std::vector<double>> GetDoubleList(std::string_view name) const;
    std::optional<std::vector<float>> GetFloatList(std::string_view name) const;
    std::optional<std::vector<std::int32_t>> GetIntList(std::string_view name) const;
    // int32 elements are skipped, as GetLong gives them no value.
    std::optional<std::vector<std::int64_t>> GetLongList(std::string_view name) const;
    // Over a list of values only: null elements are kept (as no value) unless ignoreNullValue, a
    // JsonData is kept shared, a plain map becomes a detached copy, anything else is skipped.
    std::optional<std::vector<std::optional<JsonData>>> GetDataList(std::string_view name,
                                                                    bool ignoreNullValue) const;

    // The member names that begin with prefix, in member order.
    std::vector<std::string> GetKeysStartsWithGivenValue(std::string_view prefix) const;

    // Text in Format (the fraction may be absent), read as written, without zone conversion.
    // Throws engine::FormatError for a text in any other form.
    std::optional<engine::DateTime> GetDate(std::string_view name) const;

protected:
    const JsonValue* Find(std::string_view name) const;

    std::shared_ptr<JsonMap> _data;
};

}  // namespace framework

// A document is used together with its values and maps.
#include "framework/json/JsonValue.h"
