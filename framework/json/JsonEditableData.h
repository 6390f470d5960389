#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/json/JsonData.h"

namespace framework {

// A document with setters. Each setter replaces the member of that name in its place, or adds
// one; all but Add and Remove return the document, for chaining.
class JsonEditableData : public JsonData {
public:
    JsonEditableData() = default;
    // Reads the text with JsonConverter::From: a map becomes the document itself (nested objects
    // stay plain maps); anything else leaves the document empty. Reader errors reach the caller.
    explicit JsonEditableData(std::string_view jsonString);
    // Shares the other document's map.
    explicit JsonEditableData(const JsonData& wrapper) : JsonData(wrapper) {}
    // Copies, as JsonData's map constructor does.
    explicit JsonEditableData(const JsonMap& data) : JsonData(data) {}

    void Add(std::string_view paramName, JsonValue value);
    void Remove(std::string_view paramName);
    JsonEditableData& AddString(std::string_view paramName, std::string value);
    // The date converted to UTC, as date text.
    JsonEditableData& AddDate(std::string_view paramName, engine::DateTime date);
    JsonEditableData& AddBoolean(std::string_view paramName, bool value);
    // The number keeps its kind until the document is written as text.
    JsonEditableData& AddNumber(std::string_view paramName, std::int64_t value);
    JsonEditableData& AddNumber(std::string_view paramName, float value);
    JsonEditableData& AddNumber(std::string_view paramName, double value);
    JsonEditableData& AddNumber(std::string_view paramName, std::int32_t value);
    // The list itself is stored, shared with the caller.
    JsonEditableData& AddNumberList(std::string_view paramName, std::shared_ptr<JsonInt64List> child);
    JsonEditableData& AddNumberList(std::string_view paramName, std::shared_ptr<JsonFloatList> child);
    JsonEditableData& AddNumberList(std::string_view paramName, std::shared_ptr<JsonDoubleList> child);
    JsonEditableData& AddNumberList(std::string_view paramName, std::shared_ptr<JsonInt32List> child);
    JsonEditableData& AddStringList(std::string_view paramName, std::shared_ptr<JsonStringList> child);
    // Stores the child's map itself, so later edits of the child show here.
    JsonEditableData& AddObject(std::string_view paramName, const JsonData& child);
    JsonEditableData& AddObjectList(std::string_view paramName, std::shared_ptr<JsonDataList> child);
    // Stores whatever the reader gives for the text (map, list, scalar or null).
    JsonEditableData& AddJSONStringAsObject(std::string_view paramName, std::string_view jsonString);

private:
    JsonEditableData& Put(std::string_view paramName, JsonValue value);
};

}  // namespace framework
